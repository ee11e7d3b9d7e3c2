#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

namespace irx::app {

// The catalogs installed for one language: the window's own and Qt's, for as long as they live.
class UiLanguage {
  public:
    UiLanguage() = default;
    UiLanguage(const UiLanguage&) = delete;
    UiLanguage& operator=(const UiLanguage&) = delete;
    ~UiLanguage();

    // Installs the window's catalog for the first of the locale's UI languages that has one, and
    // Qt's own texts for it where the system has them; the plain layers' messages
    // (text::translate) go through them too. English, the source language, needs none.
    // Returns whether the window's catalog was found.
    bool install(const QLocale& locale);
    // Removes what install() put in.
    void uninstall();

  private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

// A text of the plain C++ layers that is only shown (never written to a file), in the window's
// language. Numbers in it stay as they are: the catalog holds the text with %1, %2... for them.
QString shownText(const char* context, const std::string& english);

}  // namespace irx::app
