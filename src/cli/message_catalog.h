#pragma once

namespace irx::cli {

// Translates the program's messages (text::translate) into the language the environment asks
// for (messageLanguages), from the catalog embedded in the program, in the code set of the
// terminal's locale (LC_CTYPE): a zh_CN.GBK terminal gets GBK. A message its code set cannot
// hold stays in English. Without a catalog for the language, nothing changes. Data on standard
// output and in files never goes through it.
void installMessageCatalog();

}  // namespace irx::cli
