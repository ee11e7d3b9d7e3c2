// The lines `record --stream` prints for each record.

#include "cli/record_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "recording/record_date.h"

namespace irx::cli {
namespace {

const std::string kOhmGbk = "G\xA6\xB8";
const std::string kOhmUtf8 = "G\xCE\xA9";

TEST(RecordStream, EachRecordIsOneLineOfCsvOrJson) {
    const std::string function = "IR:1000V 40" + kOhmGbk;
    const recording::RecordView reading{
        7,       14 * 3'600'000 + 5 * 60'000 + 9'250, "1.234", kOhmGbk, function,
        "Timed", recording::recordDay(2026, 12, 15)};
    // Loaded from a file: no date; an overload has no SI value; a text from elsewhere that a
    // spreadsheet would evaluate, with a quote and a comma.
    const recording::RecordView overload{std::nullopt, 10'000, "0L",
                                         kOhmGbk,      "=1+2", "say \"a,b\""};
    // A decimal comma, whatever the locale, gives a number with a point.
    const recording::RecordView volts{3, 0, "0,35", "V", "DCV  600V", "Continuous"};
    struct Case {
        const recording::RecordView& record;
        std::string decimalSep;
        std::string csv;
        std::string json;
    };
    const Case cases[] = {
        {reading, ".",
         "7,2026-12-15,14:05:09,1.234," + kOhmUtf8 + ",IR:1000V 40" + kOhmUtf8 +
             ",Timed,1234000000\n",
         "{\"no\":7,\"date\":\"2026-12-15\",\"time\":\"14:05:09\",\"value\":\"1.234\",\"unit\":\"" +
             kOhmUtf8 + "\",\"function\":\"IR:1000V 40" + kOhmUtf8 +
             "\",\"remark\":\"Timed\",\"si_value\":1234000000}\n"},
        {overload, ".", ",,00:00:10,0L," + kOhmUtf8 + ",\"'=1+2\",\"say \"\"a,b\"\"\",\n",
         "{\"no\":null,\"date\":null,\"time\":\"00:00:10\",\"value\":\"0L\",\"unit\":\"" +
             kOhmUtf8 +
             "\",\"function\":\"=1+2\",\"remark\":\"say \\\"a,b\\\"\",\"si_value\":null}\n"},
        {volts, ",", "3,,00:00:00,\"0,35\",V,DCV  600V,Continuous,0.35\n",
         "{\"no\":3,\"date\":null,\"time\":\"00:00:00\",\"value\":\"0,35\",\"unit\":\"V\","
         "\"function\":\"DCV  600V\",\"remark\":\"Continuous\",\"si_value\":0.35}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        EXPECT_EQ(recordStreamLine(StreamFormat::Csv, c.record, c.decimalSep), c.csv);
        EXPECT_EQ(recordStreamLine(StreamFormat::Jsonl, c.record, c.decimalSep), c.json);
    }
    EXPECT_EQ(recordStreamCsvHeader(), "no,date,time,value,unit,function,remark,si_value\n");
}

// Whole lines, one write each, so that a reader never sees half a record; the CSV header first.
TEST(RecordStream, WritesTheHeaderAtOnceAndALineARecord) {
    struct Writes final : files::ByteSink {
        void write(std::string_view bytes) override { pieces.emplace_back(bytes); }
        std::vector<std::string> pieces;
    };
    const recording::RecordView record{1, 0, "5.0", "V", "DCV  600V", "Continuous"};
    for (const StreamFormat format : {StreamFormat::Csv, StreamFormat::Jsonl}) {
        Writes sink;
        RecordStream stream(format, sink, ".");
        const std::size_t header = format == StreamFormat::Csv ? 1 : 0;
        EXPECT_EQ(sink.pieces.size(), header);
        stream.append(record);
        stream.append(record);
        ASSERT_EQ(sink.pieces.size(), header + 2);
        EXPECT_EQ(sink.pieces.back(), recordStreamLine(format, record, "."));
    }
}

}  // namespace
}  // namespace irx::cli
