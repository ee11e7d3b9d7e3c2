// Starts or stops the test run's PostgreSQL server: `start FILE` writes the server's folder into
// FILE, `stop FILE` stops the server FILE names and removes FILE. The test programs find the
// server through IRX900_TEST_PG_FILE=FILE.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "pg_test_server.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "start" && std::string(argv[1]) != "stop")) {
        std::cerr << "usage: pg_test_server start|stop FILE\n";
        return 2;
    }
    const std::filesystem::path file = argv[2];
    try {
        std::string folder;
        std::ifstream(file) >> folder;
        // A server a killed run left behind goes first.
        if (!folder.empty() && std::filesystem::exists(folder))
            irx::test::pg::stopServer(folder);
        std::filesystem::remove(file);
        if (std::string(argv[1]) == "start") {
            std::ofstream(file) << irx::test::pg::startServer().string() << "\n";
            std::cout << "PostgreSQL test server in " << std::ifstream(file).rdbuf();
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pg_test_server: " << e.what() << "\n";
        return 1;
    }
}
