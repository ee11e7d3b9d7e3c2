#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace irx::app {

// The grid as assistive technology reads it: a table of the records with each cell's text, the
// column titles as its column headers and the selection, as a table view gives it. Installed by
// the first grid made.
QAccessibleInterface* measurementGridAccessible(const QString& className, QObject* object);

}  // namespace irx::app
