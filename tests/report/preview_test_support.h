#pragma once

#include "notice_names.h"
#include "report/data_report_preview.h"
#include "report/date_text.h"
#include "text/time_text.h"

namespace irx::report::test {

// The preview's options with fixed time and date formats, and an error told failing the test.
inline DataReportOptions fixedOptions() {
    DataReportOptions options;
    options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
    options.dateFormat = DateTextFormat::fixed("%x");
    static irx::test::FailOnNotice failing;
    options.notices = &failing;
    return options;
}

}  // namespace irx::report::test
