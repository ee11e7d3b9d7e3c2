#pragma once

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

namespace irx::test {

// Switches the whole process to a locale for the life of the object and back afterwards, for a
// test that compares what the code does in two locales. Check entered(): a locale that is not
// installed must fail the test, not let it pass in the locale it would have left.
class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) : name_(name), previous_(setlocale(LC_ALL, nullptr)) {
        entered_ = setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { setlocale(LC_ALL, previous_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    ::testing::AssertionResult entered() const {
        if (entered_)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the locale " << name_ << " is not installed (scripts/install-deps.sh makes it)";
    }

  private:
    std::string name_;
    std::string previous_;  // copied: the next setlocale may overwrite the C library's text
    bool entered_ = false;
};

}  // namespace irx::test
