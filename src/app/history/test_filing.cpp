/*
 * Files one test into a store and words the message that reports it. The store is open only for
 * the length of the filing, and the id it returns is what the message quotes.
 */
#include "app/history/test_filing.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "history/filing.h"

namespace irx::app {

std::int64_t fileFoundTest(const results::TestFigures& figures,
                           const recording::MeasurementTable& table, const history::Asset& asset,
                           const history::TestConditions& conditions, std::string_view decimalSep,
                           std::int32_t today, const history::StoreLocation& location) {
    // Made ready before the store is opened: if this throws, the store has not been touched and no
    // missing SQLite file has been created.
    const history::FiledTest test =
        history::filedTestOf(figures, table, asset, conditions, decimalSep, today);
    const std::unique_ptr<history::Store> store = history::openStoreForFiling(location);
    return store->fileTest(test);
}

std::string filedMessage(std::int64_t testId, const std::string& assetId,
                         const history::StoreLocation& location) {
    // One pass: an asset ID or a path that holds "%2" stays as it is.
    return QCoreApplication::translate("irx::app::TestsWindow",
                                       "Filed test %1 under asset %2 in %3")
        .arg(QString::number(testId), QString::fromStdString(assetId),
             QString::fromStdString(location.shown()))
        .toStdString();
}

}  // namespace irx::app
