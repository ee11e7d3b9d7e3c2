#pragma once

#include <span>
#include <string>
#include <string_view>

namespace irx::history::schema {

// One step of the schema: the statements that take a store from the version before it to its
// own. Steps are never changed once released; a new layout is a new step after the last.
struct Step {
    std::span<const std::string_view> statements;
};

// The steps in order: steps()[0] makes version 1 out of an empty database (version 0).
std::span<const Step> steps();
inline int currentVersion() {
    return static_cast<int>(steps().size());
}

// The one place the SQL of the steps differs between databases is the generated key of a table,
// written "{generated_id}" in the steps.
enum class Dialect { Sqlite, Postgresql };
std::string statementFor(std::string_view statement, Dialect dialect);

}  // namespace irx::history::schema
