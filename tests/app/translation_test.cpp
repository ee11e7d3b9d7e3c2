// The window's catalogs: complete, in step with the code, carried into every text the window
// shows, and never into what it writes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <memory>
#include <set>
#include <vector>

#include "app/history/history_window.h"
#include "app/main_window.h"
#include "app/recording_toolbar.h"
#include "app/tests_window.h"
#include "app/ui_language.h"
#include "fake_dialogs.h"
#include "history_test_support.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

// Both catalog tests loop over this table: one reads `file` as XML from the source tree, the other
// passes `locale` to UiLanguage::install, so a language added here is covered by both.
struct Catalog {
    const char* file;
    const char* locale;
};
constexpr Catalog kCatalogs[] = {{"irx900_zh_CN.ts", "zh_CN"}, {"irx900_de.ts", "de_DE"}};

// One message element of a catalog. `translationType` holds the translation's type attribute and
// stays empty when there is none, which is what the catalog test demands.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString translationType;
    QStringList locations;
};

// Walks the XML once and relies on its order: a context's name comes before its messages, and a
// message opens before its location, source and translation, which are written to messages.back().
// Failures are reported with EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::vector<Message> readCatalog(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The message takes the context read last; the other fields start empty and are filled
            // as its child elements arrive.
            messages.push_back({context, {}, {}, {}, {}});
        } else if (xml.name() == u"location") {
            messages.back().locations
                << xml.attributes().value(QStringLiteral("filename")).toString();
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attribute has to be read first: readElementText moves the reader on to the end
            // element, where the attributes are gone.
            messages.back().translationType =
                xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass for
    // a shorter catalog.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Sorted, because a translation may reorder its placeholders: "%2 of %1" and "%1 / %2" both give
// {%1, %2}. Repeats are kept, so a placeholder dropped once is noticed. The pattern takes a single
// digit, so %10 counts as %1.
QStringList placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// '&' marks a mnemonic, "&&" a plain ampersand.
bool hasMnemonic(const QString& text) {
    // Works on a copy, since remove() changes the string in place. "A && B" loses its pair and has
    // no mnemonic; "A && &B" still has one '&' left.
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

TEST(TranslationCatalogs, EveryMessageIsTranslatedKeepsItsPlaceholdersAndIsStillInTheCode) {
    const QString folder = QStringLiteral(IRX_SOURCE_DIR "/translations/");
    for (const Catalog& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.file);
        const std::vector<Message> messages = readCatalog(folder + catalog.file);
        // Keeps the loop below from passing on an empty or nearly empty catalog.
        EXPECT_GT(messages.size(), 150u);
        for (const Message& m : messages) {
            SCOPED_TRACE((m.context + " / " + m.source).toStdString());
            // lupdate marks a text the code no longer has as vanished or obsolete.
            EXPECT_TRUE(m.translationType.isEmpty()) << m.translationType.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty());
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
            EXPECT_EQ(hasMnemonic(m.translation), hasMnemonic(m.source));
            ASSERT_FALSE(m.locations.isEmpty());
            // Locations are resolved against the translations folder, so they must be relative to
            // it.
            for (const QString& location : m.locations)
                EXPECT_TRUE(QFile::exists(folder + location)) << location.toStdString();
        }
    }
}

// Texts that read the same in every language: names, units, figures.
bool sameInEveryLanguage(const QString& text) {
    // Compared whole, mnemonic and colon included, which is why "DAR" and "&DAR:" are separate
    // entries.
    static const QSet<QString> kSame = {
        QStringLiteral("PI"),         QStringLiteral("DAR"),       QStringLiteral("&DAR:"),
        QStringLiteral("COMP"),       QStringLiteral("R(1 min)"),  QStringLiteral("R(15 s)"),
        QStringLiteral("R(30 s)"),    QStringLiteral("R(10 min)"), QStringLiteral("IRX900 Link"),
        QStringLiteral("SetFeature"), QStringLiteral("Zoom"),      QStringLiteral("PDF (*.pdf)"),
    };
    // Digits and punctuation, then at most one prefix and one unit: "20.0 GΩ" and "10:00" match,
    // "0:40 running" does not and so must be translated.
    static const QRegularExpression figures(
        QStringLiteral("^[\\d\\s.,:%+\\-]*[kMGT]?[\\x{03A9}V]?$"));
    // A path names a file of the user's.
    return kSame.contains(text) || figures.match(text).hasMatch() ||
           text.startsWith(QLatin1Char('/'));
}

// Every text a shown widget or action of these windows carries, in the order they were made.
QStringList shownTexts(const std::vector<QWidget*>& windows) {
    QStringList texts;
    // The kind goes in front, parted by a control character that the caller cuts at. Empty texts
    // are added too, so the lists of two runs stay aligned index by index.
    const auto add = [&texts](const QString& kind, const QString& text) {
        texts << kind + QLatin1Char('\x1F') + text;
    };
    for (QWidget* window : windows) {
        add(QStringLiteral("title"), window->windowTitle());
        for (QObject* child : window->findChildren<QObject*>()) {
            if (auto* action = qobject_cast<QAction*>(child)) {
                // Actions are not widgets, so their visibility is tested here and they never reach
                // the widget branch.
                if (action->isVisible() && !action->isSeparator())
                    add(QStringLiteral("action"), action->text());
                continue;
            }
            auto* widget = qobject_cast<QWidget*>(child);
            // isVisible() is false as long as a parent is hidden, so the windows must be shown
            // before their texts are collected.
            if (!widget || !widget->isVisible())
                continue;
            add(QStringLiteral("tip"), widget->toolTip());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                add(QStringLiteral("button"), button->text());
            else if (auto* label = qobject_cast<QLabel*>(widget))
                add(QStringLiteral("label"), label->text());
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                add(QStringLiteral("placeholder"), edit->placeholderText());
            else if (auto* header = qobject_cast<QHeaderView*>(widget);
                     header && header->orientation() == Qt::Horizontal && header->model()) {
                // A table's column titles, as its model gives them.
                for (int section = 0; section < header->count(); ++section)
                    add(QStringLiteral("column"),
                        header->model()->headerData(section, Qt::Horizontal).toString());
            }
        }
    }
    return texts;
}

class TranslatedWindows : public test::HistoryFolder {
  protected:
    // The main window with a few records, and its Tests and History windows, all shown.
    QStringList textsOfTheWindows() {
        // The windows are built afresh on each call, so their texts are made under whichever
        // catalog is installed at that moment.
        auto fake = std::make_unique<FakeDialogs>();
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock_;
        options.decimalSep = ".";
        options.journal = false;
        TFrmTest window(std::move(options));
        window.show();
        test::feedExampleFrames(window, 3);
        window.TestsClick();
        window.HistoryClick();
        // The list holds its own strings and stays valid after the window is destroyed on return.
        return shownTexts({&window, window.testsWindow(), window.historyWindow()});
    }

    // A member, so it outlives the window that is given its address.
    test::FixedClock clock_;
};

TEST_F(TranslatedWindows, NoShownTextStaysInEnglishUnderEitherCatalog) {
    // Taken before any catalog is installed; it is the baseline for both languages and for the
    // last check.
    const QStringList english = textsOfTheWindows();
    ASSERT_GT(english.size(), 50);
    for (const Catalog& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.locale);
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QString::fromLatin1(catalog.locale))));
        const QStringList translated = textsOfTheWindows();
        // Fatal, because the loop indexes both lists with the same i.
        ASSERT_EQ(translated.size(), english.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            // Drops the kind and keeps everything after the first separator.
            const QString text = english[i].section(QLatin1Char('\x1F'), 1);
            if (text.trimmed().isEmpty() || sameInEveryLanguage(text))
                continue;
            EXPECT_FALSE(translated[i] == english[i]) << english[i].toStdString();
        }
    }
    // Gone with the language object: the English is back.
    EXPECT_EQ(textsOfTheWindows(), english);
}

TEST(UiLanguageChoice, EnglishAndUnknownLanguagesInstallNoCatalog) {
    for (const char* locale : {"en_US", "C", "fr_FR"}) {
        UiLanguage language;
        EXPECT_FALSE(language.install(QLocale(QString::fromLatin1(locale)))) << locale;
    }
}

// The session's words keep their figures wherever the language puts them.
TEST(UiLanguageChoice, ShownSessionTextsKeepTheirFigures) {
    struct Case {
        const char* english;
        const char* german;
    };
    // Digit grouping and the decimal point stay as they are in German, and a text without a
    // translation comes back unchanged.
    const Case cases[] = {
        {"12 of 10 000, limit reached", "12 von 10 000, Grenze erreicht"},
        {"Live, 2.5 frames/s", "Live, 2.5 Frames/s"},
        {"No frames since 14:05:09", "Keine Daten seit 14:05:09"},
        {"3 records, next No. 7, limit 1 000 reached",
         "3 Datensätze, nächste Nr. 7, Grenze 1 000 erreicht"},
        {"no R(10 min)", "kein R(10 min)"},
        {"R(1 min) at 40 \u00B0C below the minimum 1.50 G\u03A9",
         "R(1 min) bei 40 \u00B0C unter dem Minimum 1.50 G\u03A9"},
        {"a text no catalog has 42", "a text no catalog has 42"},
    };
    UiLanguage language;
    ASSERT_TRUE(language.install(QLocale(QStringLiteral("de_DE"))));
    for (const Case& c : cases) {
        // The prefix test is case-sensitive: "no R(10 min)" is looked up under irx::results, "No
        // frames since 14:05:09" under irx::session.
        const char* context = QString::fromUtf8(c.english).startsWith(QStringLiteral("R(1")) ||
                                      QString::fromUtf8(c.english).startsWith(QStringLiteral("no "))
                                  ? "irx::results"
                                  : "irx::session";
        EXPECT_EQ(shownText(context, c.english), QString::fromUtf8(c.german)) << c.english;
    }
}

// What the window writes does not follow its language.
TEST(TranslatedFiles, TheTableSavedUnderTheGermanCatalogIsByteForByteTheEnglishOne) {
    QTemporaryDir dir;
    const auto save = [&dir](const QString& name) {
        auto fake = std::make_unique<FakeDialogs>();
        // Taken before the move, which leaves `fake` empty; the test still needs the object to set
        // the file name.
        FakeDialogs* dialogs = fake.get();
        test::FixedClock clock;
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock;
        options.decimalSep = ".";
        options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
        options.journal = false;
        TFrmTest window(std::move(options));
        test::feedExampleFrames(window, 3);
        EXPECT_TRUE(test::gridCaughtUp(window));
        // Must be set before the click, and the file is read right after it, so the save has to
        // finish within the click.
        dialogs->saveName = dir.filePath(name);
        window.Panel7()->SpeedButton1->click();
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    for (const char* extension : {".csv", ".xls", ".xml", ".txt"}) {
        SCOPED_TRACE(extension);
        const QByteArray english = save(QStringLiteral("english") + QLatin1String(extension));
        // Two empty files would also compare equal.
        ASSERT_FALSE(english.isEmpty());
        // Lives for one pass only, so the next extension's English file is again saved without a
        // catalog.
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QStringLiteral("de_DE"))));
        EXPECT_EQ(save(QStringLiteral("german") + QLatin1String(extension)), english);
    }
}

}  // namespace
}  // namespace irx::app
