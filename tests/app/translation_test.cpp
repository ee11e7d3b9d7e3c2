// The window's catalogs: complete, in step with the code, carried into every text the window
// shows, and never into what it writes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/about_text.h"
#include "app/history/history_window.h"
#include "app/history/test_filing.h"
#include "app/main_window.h"
#include "app/recording_toolbar.h"
#include "app/tests_window.h"
#include "app/ui_language.h"
#include "fake_dialogs.h"
#include "files/io/safe_file_writer.h"
#include "files/table_file.h"
#include "history/store_location.h"
#include "history/store_messages.h"
#include "history_test_support.h"
#include "link/link_control.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

// Ties a catalog's .ts file, found under the source tree's translations folder, to the locale name
// that the tests pass to UiLanguage::install to switch that language on.
struct Catalog {
    const char* file;
    const char* locale;
};
// Order matters here: the shared-wording test pairs entry i with entry i of kCommandLineCatalogs
// and loops over this array's size, so a language added here needs its command-line catalog at the
// same position.
constexpr Catalog kCatalogs[] = {{"irx900_zh_CN.ts", "zh_CN"}, {"irx900_de.ts", "de_DE"}};
// The command line's, in the same order: its own messages and the plain layers' it tells.
constexpr Catalog kCommandLineCatalogs[] = {{"irx900-cli_zh_CN.ts", "zh_CN"},
                                            {"irx900-cli_de.ts", "de_DE"}};

// One message element of a .ts file. The context is copied in from the enclosing element's name,
// and translationType stays empty when the translation carries no type attribute. Locations hold
// file names relative to the catalog's own folder.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString translationType;
    QStringList locations;
};

// Reads a .ts file in one forward pass and relies on the nesting of the format: a context's name
// comes before its messages, and a message's parts come after its own start tag. As the function
// returns a value it can't use ASSERT, so a file that fails to open is recorded as a failure and
// the reading goes on.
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
        // The name stays in force for the messages that follow until the next context brings its
        // own.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}, {}});
        } else if (xml.name() == u"location") {
            // The parts go to the message pushed last, so back() needs a message to have started
            // already. A text used in several places has several locations, which add up in the
            // list.
            messages.back().locations
                << xml.attributes().value(QStringLiteral("filename")).toString();
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The type has to be taken before the text: readElementText moves the reader to the
            // end tag, where the attributes are gone.
            messages.back().translationType =
                xml.attributes().value(QStringLiteral("type")).toString();
            // By default readElementText reports an error on a child element, so a translation
            // split into plural forms would show up in the hasError check below.
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Lists the "%1"-style markers of a text. Sorting lets a translation change their order, while
// repeats stay in the list: "%2 of %1" and "%1 von %2" both give {%1, %2}, but a text with "%1"
// twice does not match one that has it once.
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
    // Removes the doubled ampersands from a copy and looks for one that is left: "A && B" has no
    // mnemonic, "A && &B" has one.
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

// Runs the same checks over the window's and the command line's catalogs. The traces name the
// catalog and the message, as a failure inside these loops would otherwise not tell which text it
// is about.
TEST(TranslationCatalogs, EveryMessageIsTranslatedKeepsItsPlaceholdersAndIsStillInTheCode) {
    const QString folder = QStringLiteral(IRX_SOURCE_DIR "/translations/");
    std::vector<Catalog> catalogs(std::begin(kCatalogs), std::end(kCatalogs));
    catalogs.insert(catalogs.end(), std::begin(kCommandLineCatalogs),
                    std::end(kCommandLineCatalogs));
    for (const Catalog& catalog : catalogs) {
        SCOPED_TRACE(catalog.file);
        const std::vector<Message> messages = readCatalog(folder + catalog.file);
        // A catalog that was not read, or was cut short, would pass the loop below with little or
        // nothing to check; the lower bound catches that.
        EXPECT_GT(messages.size(), 150u);
        for (const Message& m : messages) {
            SCOPED_TRACE((m.context + " / " + m.source).toStdString());
            // lupdate marks a text the code no longer has as vanished or obsolete.
            EXPECT_TRUE(m.translationType.isEmpty()) << m.translationType.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty());
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
            EXPECT_EQ(hasMnemonic(m.translation), hasMnemonic(m.source));
            // With no locations the loop below would check nothing. Being an ASSERT, this ends the
            // whole test, so the remaining messages and catalogs are not looked at in that run.
            ASSERT_FALSE(m.locations.isEmpty());
            // The names are relative to the translations folder, hence the prefix. The check is
            // that the source file still exists, not that the text is still in it; the type check
            // above covers that.
            for (const QString& location : m.locations)
                EXPECT_TRUE(QFile::exists(folder + location)) << location.toStdString();
        }
    }
}

// The plain layers' messages are in both catalogs of a language: the window and the command line
// word them alike.
TEST(TranslationCatalogs, TheWindowAndTheCommandLineWordTheSharedMessagesAlike) {
    const QString folder = QStringLiteral(IRX_SOURCE_DIR "/translations/");
    for (std::size_t i = 0; i < std::size(kCatalogs); ++i) {
        SCOPED_TRACE(kCatalogs[i].locale);
        // The key is context and source together, since the same English may be worded differently
        // in two contexts.
        std::map<std::pair<QString, QString>, QString> window;
        for (const Message& m : readCatalog(folder + kCatalogs[i].file))
            window[{m.context, m.source}] = m.translation;
        int shared = 0;
        for (const Message& m : readCatalog(folder + kCommandLineCatalogs[i].file)) {
            const auto it = window.find({m.context, m.source});
            // A message that the command line alone has is no part of the comparison.
            if (it == window.end())
                continue;
            ++shared;
            EXPECT_EQ(m.translation, it->second) << (m.context + " / " + m.source).toStdString();
        }
        // The files', the history store's and the cable's messages at least.
        EXPECT_GT(shared, 50);
    }
}

// A file dialog's filter is chosen by its patterns: the words translate, the patterns stay.
TEST(TranslationCatalogs, FiltersKeepTheirPatterns) {
    // Matches from "(*" to the next closing bracket, so "CSV (*.csv);;Excel (*.xlsx)" gives two
    // patterns, "(*.csv)" and "(*.xlsx)", and not one long match.
    static const QRegularExpression patterns(QStringLiteral("\\(\\*[^)]*\\)"));
    const auto patternsOf = [](const QString& text) {
        QStringList found;
        for (auto it = patterns.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    const QString folder = QStringLiteral(IRX_SOURCE_DIR "/translations/");
    int filters = 0;
    for (const Catalog& catalog : kCatalogs) {
        for (const Message& m : readCatalog(folder + catalog.file)) {
            // A source without a pattern is no filter. Skipping it here also means that back()
            // below has an element to return.
            if (patternsOf(m.source).isEmpty())
                continue;
            ++filters;
            SCOPED_TRACE((QLatin1String(catalog.file) + " / " + m.source).toStdString());
            EXPECT_EQ(patternsOf(m.translation), patternsOf(m.source));
            // Qt splits a filter string at ";;", so a separator lost or added in translation would
            // merge or split the entries the dialog offers.
            EXPECT_EQ(m.translation.count(QStringLiteral(";;")),
                      m.source.count(QStringLiteral(";;")));
            // The table's own dialog sets the extension by the pattern at the filter's end.
            EXPECT_TRUE(m.translation.endsWith(patternsOf(m.source).back()));
        }
    }
    // The count runs over both catalogs, hence the factor of two. It keeps the test from passing
    // because no filter was recognised.
    EXPECT_GE(filters, 2 * 14);
}

// The names a file dialog offers, as the user sees them; the dialog is cancelled.
QStringList filtersOfTheNextFileDialog(const std::function<QString()>& open) {
    // The call to open blocks in the dialog's own event loop, so the dialog has to be handled from
    // a timer that was started before it. Each tick looks for an active modal QFileDialog and
    // simply waits for the next tick if there is none yet. Once found, its filters are copied and
    // it is rejected, which lets open return with an empty name.
    QStringList filters;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is rejected, so that no further tick can act on a dialog that
        // is already closing.
        driver.stop();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    driver.start();
    EXPECT_TRUE(open().isEmpty());
    return filters;
}

// The English lists are taken before any UiLanguage exists, as the reference for both catalogs.
// The translated lists are then compared with them position by position.
TEST(TranslatedDialogs, TheTableFileDialogsNameTheirFiltersInTheWindowsLanguage) {
    QtDialogs dialogs(nullptr);
    const auto save = [&dialogs] { return dialogs.saveTableFileName(); };
    const auto open = [&dialogs] { return dialogs.openTableFileName(); };
    const QStringList englishSave = filtersOfTheNextFileDialog(save);
    const QStringList englishOpen = filtersOfTheNextFileDialog(open);
    EXPECT_EQ(englishSave,
              (QStringList{"Excel File(*.xls)", "XML(*.xml)", "Txt File(*.txt)",
                           "CSV for spreadsheets (*.csv)", "Excel workbook (*.xlsx)"}));
    EXPECT_EQ(englishOpen, (QStringList{"Excel File(*.xls)", "XML (*.xml)", "Txt File(*.txt)"}));
    for (const Catalog& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.locale);
        // Lives for one pass of the loop, so its catalog is gone before the next one is installed.
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QString::fromLatin1(catalog.locale))));
        // Both dialogs are opened while this list is built, that is after the install above and
        // before the first comparison.
        for (const auto& [english, translated] :
             {std::pair{englishSave, filtersOfTheNextFileDialog(save)},
              std::pair{englishOpen, filtersOfTheNextFileDialog(open)}}) {
            // Guards the indexing below: lists of different length must not be walked together.
            ASSERT_EQ(translated.size(), english.size());
            for (qsizetype i = 0; i < english.size(); ++i) {
                EXPECT_NE(translated[i], english[i]);
                // Takes the English name from its first bracket on, so "Excel File(*.xls)" gives
                // "(*.xls)", which the translated name must still end with.
                const QString pattern = english[i].mid(english[i].indexOf(QLatin1Char('(')));
                EXPECT_TRUE(translated[i].endsWith(pattern)) << translated[i].toStdString();
            }
        }
    }
}

TEST(TranslatedTexts, TheAboutTextKeepsItsVersionsAndMarkupInEitherLanguage) {
    QTemporaryDir dir;
    // The rule file is created empty in a temporary folder, so the test does not depend on what is
    // installed on the machine. The temporary QFile closes it at the end of the next statement.
    const QString rule = dir.filePath(QStringLiteral("60-irx900.rules"));
    QFile(rule).open(QIODevice::WriteOnly);
    const QString englishMissing = aboutText({});
    const QString englishFound = aboutText({rule});
    // The English as it has always been.
    EXPECT_TRUE(englishMissing.startsWith(QStringLiteral("<p><b>IRX900 Link ")));
    EXPECT_TRUE(englishMissing.contains(QStringLiteral(
        "</b></p><p>Links the IRX900 insulation-resistance tester to the PC over its USB "
        "cable.</p><p>Qt ")));
    EXPECT_TRUE(englishMissing.endsWith(
        QStringLiteral("</p><p>The udev rule that lets you open the cable is not installed: copy "
                       "<code>60-irx900.rules</code> to <code>/etc/udev/rules.d/</code> (see the "
                       "manual).</p>")));
    EXPECT_TRUE(englishFound.endsWith(
        QStringLiteral("</p><p>The udev rule that lets you open the cable: <code>%1</code></p>")
            .arg(rule)));
    // The text starts with "<p>", so section 0 is empty, 1 is the name and version, 2 the sentence
    // on what the program does and 3 the versions. The ASSERT confirms the numbering before the
    // translated texts are cut the same way.
    const QString versions = englishMissing.section(QStringLiteral("<p>"), 3, 3);
    ASSERT_TRUE(versions.startsWith(QStringLiteral("Qt "))) << versions.toStdString();
    for (const Catalog& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.locale);
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QString::fromLatin1(catalog.locale))));
        const QString missing = aboutText({});
        const QString found = aboutText({rule});
        EXPECT_NE(missing, englishMissing);
        EXPECT_EQ(missing.section(QStringLiteral("<p>"), 1, 1),
                  englishMissing.section(QStringLiteral("<p>"), 1, 1))
            << "the program's name and version";
        EXPECT_EQ(missing.section(QStringLiteral("<p>"), 3, 3), versions);
        EXPECT_TRUE(missing.contains(QStringLiteral("<code>60-irx900.rules</code>")));
        EXPECT_TRUE(missing.contains(QStringLiteral("<code>/etc/udev/rules.d/</code>")));
        EXPECT_TRUE(found.contains(QStringLiteral("<code>%1</code>").arg(rule)));
        EXPECT_NE(found, englishFound);
    }
}

// What the plain layers tell reaches the window's boxes in its language, with the names and
// figures they carry as they are; without a language it is the English of old.
TEST(TranslatedTexts, ThePlainLayersMessagesFollowTheWindowsLanguage) {
    // Each message is built anew under no language, German, Chinese and no language again, and
    // compared with the full expected text, so a misplaced name or figure shows as well as a
    // missing translation.
    QTemporaryDir dir;
    // The file name itself contains "%2", which looks like a placeholder. A message that filled in
    // its values one after another could replace it; the expected texts hold the name unchanged.
    const std::string saved = dir.filePath(QStringLiteral("run %2.xls")).toStdString();
    const std::string missing = dir.filePath(QStringLiteral("missing.xls")).toStdString();
    const std::string folder = dir.path().toStdString();
    recording::MeasurementTable table;
    const text::TimeTextFormat time = text::TimeTextFormat::fixed("%H:%M:%S");
    // The boxes a save and a failed load open, as the window's dialogs get them.
    const auto told = [&] {
        // Fresh boxes on each call, so the result holds just this call's two entries: the save's
        // first, then the failed load's. The save writes the same file again each time.
        FakeDialogs boxes;
        files::SaveTableFile(table, saved, time, boxes, ".");
        files::LoadTableFile(missing, table, false, time, boxes);
        return boxes.shown;
    };
    // The path is a folder, which a file can't replace, so the writer is expected to throw from
    // its constructor. If it does not, the empty result fails the comparison. The reason "Is a
    // directory" stays in English in the German and Chinese texts too.
    const auto replaceError = [&folder]() -> std::string {
        try {
            files::SafeFileWriter writer(folder);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    };
    link::HidDeviceInfo cable;
    cable.path = "/dev/hidraw3";
    cable.product = "USB to Serial";
    const history::StoreLocation store =
        history::parseStoreLocation("sqlite:" + folder + "/history.sqlite");
    // The message is held as a function because it must be built again under the language
    // installed at that moment; a string made once would stay in the first language.
    struct Case {
        std::function<std::string()> message;
        std::string english;
        std::string german;
        std::string chinese;
    };
    const Case cases[] = {
        {[&] { return told().join(QLatin1Char('|')).toStdString(); },
         "message: Save table to specified file: " + saved +
             " Scuss!|systemError: Failed to Load File!",
         "message: Tabelle in der angegebenen Datei gespeichert: " + saved +
             "|systemError: Die Datei konnte nicht geladen werden!",
         "message: \u8868\u683C\u5DF2\u4FDD\u5B58\u5230\u6307\u5B9A\u6587\u4EF6\uFF1A" + saved +
             "|systemError: \u52A0\u8F7D\u6587\u4EF6\u5931\u8D25\uFF01"},
        {replaceError, "cannot replace " + folder + ": Is a directory",
         folder + " kann nicht ersetzt werden: Is a directory",
         "\u65E0\u6CD5\u66FF\u6362 " + folder + ": Is a directory"},
        {[&] { return link::noAccessMessage(cable, EBUSY); },
         "The meter cable \"USB to Serial\" at /dev/hidraw3 is in use by another program. Close "
         "that program, then connect again. \"irx900-cli devices\" shows what the program sees.",
         "Das Messger\u00E4tekabel \u201EUSB to Serial\u201C an /dev/hidraw3 wird von einem "
         "anderen Programm benutzt. Schlie\u00DFen Sie dieses Programm und verbinden Sie dann "
         "erneut. \u201Eirx900-cli devices\u201C zeigt, was das Programm sieht.",
         "\u4F4D\u4E8E /dev/hidraw3 \u7684\u6D4B\u8BD5\u4EEA\u8FDE\u63A5\u7EBF\u201CUSB to "
         "Serial\u201D\u6B63\u88AB\u5176\u4ED6\u7A0B\u5E8F\u4F7F\u7528\u3002\u8BF7\u5173"
         "\u95ED\u8BE5\u7A0B\u5E8F\uFF0C\u7136\u540E\u91CD\u65B0\u8FDE\u63A5\u3002\u201C"
         "irx900-cli devices\u201D\u53EF\u663E\u793A\u7A0B\u5E8F\u6240\u89C1\u7684\u8BBE"
         "\u5907\u3002"},
        {[&] { return filedMessage(12, "M-101", store); },
         "Filed test 12 under asset M-101 in " + store.shown(),
         "Pr\u00FCfung 12 unter Betriebsmittel M-101 in " + store.shown() + " abgelegt",
         "\u6D4B\u8BD5 12 \u5DF2\u5F52\u6863\u5230 " + store.shown() +
             " \u4E2D\u7684\u8BBE\u5907 M-101 \u4E0B"},
        {[&] { return history::cannotOpenMessage(store.shown()); },
         "cannot open the history store " + store.shown(),
         "der Verlaufsspeicher " + store.shown() + " kann nicht ge\u00F6ffnet werden",
         "\u65E0\u6CD5\u6253\u5F00\u5386\u53F2\u5B58\u50A8 " + store.shown()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message(), c.english);
    {
        // The inner block ends this language before the Chinese one is installed, so the two
        // catalogs are never in force together.
        UiLanguage german;
        ASSERT_TRUE(german.install(QLocale(QStringLiteral("de_DE"))));
        for (const Case& c : cases)
            EXPECT_EQ(c.message(), c.german);
    }
    {
        UiLanguage chinese;
        ASSERT_TRUE(chinese.install(QLocale(QStringLiteral("zh_CN"))));
        for (const Case& c : cases)
            EXPECT_EQ(c.message(), c.chinese);
    }
    // Gone with the language: English again.
    for (const Case& c : cases)
        EXPECT_EQ(c.message(), c.english);
}

// Texts that read the same in every language: names, units, figures.
bool sameInEveryLanguage(const QString& text) {
    // These are compared as whole texts, so a mnemonic or a colon counts: "&DAR:" needs its own
    // entry beside "DAR".
    static const QSet<QString> kSame = {
        QStringLiteral("PI"),         QStringLiteral("DAR"),       QStringLiteral("&DAR:"),
        QStringLiteral("COMP"),       QStringLiteral("R(1 min)"),  QStringLiteral("R(15 s)"),
        QStringLiteral("R(30 s)"),    QStringLiteral("R(10 min)"), QStringLiteral("IRX900 Link"),
        QStringLiteral("SetFeature"), QStringLiteral("Zoom"),      QStringLiteral("PDF (*.pdf)"),
    };
    static const QRegularExpression figures(
        QStringLiteral("^[\\d\\s.,:%+\\-]*[kMGT]?[\\x{03A9}V]?$"));
    // A path names a file of the user's.
    return kSame.contains(text) || figures.match(text).hasMatch() ||
           text.startsWith(QLatin1Char('/'));
}

// Every text a shown widget or action of these windows carries, in the order they were made.
QStringList shownTexts(const std::vector<QWidget*>& windows) {
    // The result is compared by position between languages, so empty texts are added as well;
    // leaving them out would shift the later entries. The kind goes before a U+001F character, by
    // which the caller can cut it off again.
    QStringList texts;
    const auto add = [&texts](const QString& kind, const QString& text) {
        texts << kind + QLatin1Char('\x1F') + text;
    };
    for (QWidget* window : windows) {
        add(QStringLiteral("title"), window->windowTitle());
        for (QObject* child : window->findChildren<QObject*>()) {
            if (auto* action = qobject_cast<QAction*>(child)) {
                // An action is no widget, so it is handled before the widget cast, and its own
                // visible flag decides. Separators are left out.
                if (action->isVisible() && !action->isSeparator())
                    add(QStringLiteral("action"), action->text());
                continue;
            }
            auto* widget = qobject_cast<QWidget*>(child);
            // A widget counts as visible only when its parents are shown too, so the windows have
            // to be shown before their texts are collected.
            if (!widget || !widget->isVisible())
                continue;
            add(QStringLiteral("tip"), widget->toolTip());
            // The first matching type decides, so a widget gives at most one kind of text besides
            // its tool tip. Only a horizontal header adds one entry for each column.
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
        // Builds new windows on each call, so their texts are made under the language installed at
        // that time. The frames are fed and both clicks made before the pointers to the Tests and
        // History windows are taken. The result holds copies, so it outlives the windows.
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
        return shownTexts({&window, window.testsWindow(), window.historyWindow()});
    }

    // The window gets a pointer to this clock, which as a member of the fixture outlives each
    // window made here.
    test::FixedClock clock_;
};

// Collects the texts once in English, once under each catalog and once more after both are gone. A
// text that equals its English counterpart is a failure unless it is blank or known to read the
// same in every language.
TEST_F(TranslatedWindows, NoShownTextStaysInEnglishUnderEitherCatalog) {
    const QStringList english = textsOfTheWindows();
    ASSERT_GT(english.size(), 50);
    for (const Catalog& catalog : kCatalogs) {
        SCOPED_TRACE(catalog.locale);
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QString::fromLatin1(catalog.locale))));
        const QStringList translated = textsOfTheWindows();
        // The texts are paired by position, so a different count would compare unrelated ones; the
        // test stops here instead.
        ASSERT_EQ(translated.size(), english.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            // Drops the kind and keeps what follows the separator, so an entry of kind "button"
            // with the text "Save" gives "Save".
            const QString text = english[i].section(QLatin1Char('\x1F'), 1);
            if (text.trimmed().isEmpty() || sameInEveryLanguage(text))
                continue;
            EXPECT_FALSE(translated[i] == english[i]) << english[i].toStdString();
        }
    }
    // Gone with the language object: the English is back.
    EXPECT_EQ(textsOfTheWindows(), english);
}

// Here install must answer false, the counterpart of the true that the other tests assert before
// they compare any translated text.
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
    // The cases put figures at the start, in the middle and at the end of a text. The last has no
    // translation and must come back as it was, with its number.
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
        // The context follows from the start of the text. The comparison is case-sensitive: "no
        // R(10 min)" belongs to the results, while "No frames since 14:05:09" stays with the
        // session.
        const char* context = QString::fromUtf8(c.english).startsWith(QStringLiteral("R(1")) ||
                                      QString::fromUtf8(c.english).startsWith(QStringLiteral("no "))
                                  ? "irx::results"
                                  : "irx::session";
        EXPECT_EQ(shownText(context, c.english), QString::fromUtf8(c.german)) << c.english;
    }
}

// What the window writes does not follow its language.
TEST(TranslatedFiles, TheTableSavedUnderTheGermanCatalogIsByteForByteTheEnglishOne) {
    // Each save runs in a window of its own, made under the language in force at the call, and
    // returns the bytes of the file it wrote. Clock, decimal separator and time format are set the
    // same way each time, which leaves the language as the difference between two saves.
    QTemporaryDir dir;
    const auto save = [&dir](const QString& name) {
        auto fake = std::make_unique<FakeDialogs>();
        // Ownership moves into the options below, so this plain pointer is kept to set the file
        // name later. It must not be used once the window is gone.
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
        // Set before the click, because the click runs the save and the file is read back right
        // after it.
        dialogs->saveName = dir.filePath(name);
        window.Panel7()->SpeedButton1->click();
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    for (const char* extension : {".csv", ".xls", ".xml", ".txt"}) {
        SCOPED_TRACE(extension);
        const QByteArray english = save(QStringLiteral("english") + QLatin1String(extension));
        // Two empty files would be equal as well, so the English one must have content before the
        // comparison means anything.
        ASSERT_FALSE(english.isEmpty());
        // Created after the English save and destroyed at the end of the pass, so the next
        // extension's English file is again written without a catalog.
        UiLanguage language;
        ASSERT_TRUE(language.install(QLocale(QStringLiteral("de_DE"))));
        EXPECT_EQ(save(QStringLiteral("german") + QLatin1String(extension)), english);
    }
}

}  // namespace
}  // namespace irx::app
