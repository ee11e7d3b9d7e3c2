#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string_view>

#include "notice/notices.h"

namespace irx::test {

// How the fakes write a notice down: "kind: text", with the kind named after its box.
inline QString toldLine(notice::Kind kind, std::string_view text) {
    const char* name = "";
    switch (kind) {
        case notice::Kind::Message:
            name = "message";
            break;
        case notice::Kind::Information:
            name = "information";
            break;
        case notice::Kind::Warning:
            name = "warning";
            break;
        case notice::Kind::SystemError:
            name = "systemError";
            break;
        case notice::Kind::Failure:
            name = "standardError";
            break;
    }
    return QString::fromUtf8(name) + ": " +
           QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A test where nothing is to go wrong: whatever is told fails it.
class FailOnNotice final : public notice::Notices {
  public:
    void tell(notice::Kind /*kind*/, std::string_view text) override {
        ADD_FAILURE() << "told: " << text;
    }
};

}  // namespace irx::test
