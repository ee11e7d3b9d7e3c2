#include "cli/message_catalog.h"

#include <langinfo.h>

#include <QString>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cli/message_language.h"
#include "text/iconv_converter.h"
#include "text/locale_handle.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

struct Catalog {
    QTranslator translator;
    // To the terminal's code set; none when it is UTF-8, the catalog's own.
    std::optional<text::IconvConverter> toTerminal;
    std::mutex converting;  // an iconv descriptor converts one text at a time
};

Catalog* installed = nullptr;

std::string translatedMessage(const char* context, const char* english) {
    const QString translated = installed->translator.translate(context, english);
    if (translated.isEmpty())
        return {};
    const std::string utf8 = translated.toStdString();
    if (!installed->toTerminal)
        return utf8;
    const std::lock_guard<std::mutex> lock(installed->converting);
    return installed->toTerminal->convertExactly(utf8).value_or(std::string());
}

// The code set of the terminal's characters, as the environment's LC_CTYPE names it.
std::string terminalCodeSet() {
    const text::LocaleHandle locale(LC_CTYPE_MASK, "");
    return locale ? nl_langinfo_l(CODESET, locale.get()) : "UTF-8";
}

}  // namespace

void installMessageCatalog() {
    if (installed != nullptr)
        return;
    auto catalog = std::make_unique<Catalog>();
    bool found = false;
    for (const std::string& language : messageLanguages(&std::getenv)) {
        if (catalog->translator.load(
                QStringLiteral("irx900-cli_") + QString::fromStdString(language),
                QStringLiteral(":/i18n"))) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    const std::string codeSet = terminalCodeSet();
    if (codeSet != "UTF-8") {
        catalog->toTerminal = text::IconvConverter::open(codeSet.c_str(), "UTF-8");
        // A code set the system cannot convert to keeps the messages in English.
        if (!catalog->toTerminal)
            return;
    }
    // Lives as long as the process: messages are composed up to its last moment.
    installed = catalog.release();
    text::installTranslator(&translatedMessage);
}

}  // namespace irx::cli
