#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include "text/translation.h"

namespace irx::app {
namespace {

// The plain layers' messages, through the catalogs installed in the application; UTF-8, as the
// window takes every text of theirs.
std::string translatedMessage(const char* context, const char* english) {
    const QString translated = QCoreApplication::translate(context, english);
    return translated == QString::fromUtf8(english) ? std::string() : translated.toStdString();
}

}  // namespace

UiLanguage::~UiLanguage() {
    uninstall();
}

bool UiLanguage::install(const QLocale& locale) {
    uninstall();
    auto own = std::make_unique<QTranslator>();
    // The catalogs are embedded, so the build tree and an installed program read the same ones.
    if (!own->load(locale, QStringLiteral("irx900"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed_.push_back(std::move(qt));
    }
    QCoreApplication::installTranslator(own.get());
    installed_.push_back(std::move(own));
    text::installTranslator(&translatedMessage);
    return true;
}

void UiLanguage::uninstall() {
    if (installed_.empty())
        return;
    text::installTranslator(nullptr);
    for (const auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
    installed_.clear();
}

QString shownText(const char* context, const std::string& english) {
    const QString text = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
    // Numbers, grouped by spaces or joined by '.' and ':', with the ohms they may count, become
    // %1, %2... A digit right after a letter or '(' belongs to a name such as "R(1 min)" and stays.
    static const QRegularExpression number(
        QStringLiteral("(?<![\\p{L}\\d(])\\d+(?:[ .:]\\d+)*(?: ?[kMGT]?\u03A9)?"));
    QStringList numbers;
    QString pattern;
    qsizetype from = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += text.mid(from, m.capturedStart() - from);
        numbers << m.captured();
        pattern += QLatin1Char('%') + QString::number(numbers.size());
        from = m.capturedEnd();
    }
    pattern += text.mid(from);
    const QString translated = QCoreApplication::translate(context, pattern.toUtf8().constData());
    if (translated == pattern)
        return text;
    // One pass, so that a number never turns into a placeholder for the next.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    QString shown;
    from = 0;
    for (auto it = placeholder.globalMatch(translated); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        shown += translated.mid(from, m.capturedStart() - from);
        const qsizetype index = m.captured(1).toInt() - 1;
        shown += index >= 0 && index < numbers.size() ? numbers[index] : m.captured();
        from = m.capturedEnd();
    }
    return shown + translated.mid(from);
}

}  // namespace irx::app
