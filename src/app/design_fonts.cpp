/*
 * Registers an application-wide substitution that Qt consults when it resolves fonts.
 */
#include "app/design_fonts.h"

#include <QFont>

namespace irx::app {

void substituteDesignFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

}  // namespace irx::app
