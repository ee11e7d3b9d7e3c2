/*
 * Builds the stores' failure texts by translating an English template and then filling its
 * numbered places from the list, in order. The templates are looked up at each call, and callers
 * append ": " and the reason themselves.
 */
#include "history/store_messages.h"

#include "text/translation.h"

namespace irx::history {

std::string cannotOpenMessage(std::string_view store) {
    return text::fillIn(text::translate("irx::history", "cannot open the history store %1"),
                        {store});
}

std::string cannotReadMessage(std::string_view store) {
    return text::fillIn(text::translate("irx::history", "cannot read the history store %1"),
                        {store});
}

std::string cannotFileMessage(std::string_view store) {
    return text::fillIn(
        text::translate("irx::history", "cannot file the test into the history store %1"), {store});
}

std::string cannotMigrateMessage(std::string_view store, int version) {
    return text::fillIn(
        text::translate("irx::history", "cannot bring the history store %1 to schema version %2"),
        {store, std::to_string(version)});
}

// The store's own version fills %2 and the highest one this program knows fills %3; swapping them
// would reverse the message.
std::string schemaTooNewMessage(std::string_view store, int version, std::size_t known) {
    return text::fillIn(text::translate("irx::history",
                                        "the history store %1 has schema version %2; this "
                                        "program knows up to %3"),
                        {store, std::to_string(version), std::to_string(known)});
}

std::string unknownWordMessage(std::string_view store, const char* kind, std::string_view word) {
    // The kind arrives as untranslated English and is translated here, while the stored word is
    // quoted as it is, cut to its first 40 bytes.
    return text::fillIn(text::translate("irx::history",
                                        "the history store %1 holds an unknown "
                                        "%2 \"%3\""),
                        {store, text::translate("irx::history", kind), word.substr(0, 40)});
}

std::string storeReason(const char* english) {
    // Takes text marked with IRX_TR_NOOP, such as EmptyHistory's "it was opened to read".
    return text::translate("irx::history", english);
}

}  // namespace irx::history
