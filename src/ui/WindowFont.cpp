/*
 * Registers the bundled bold font and makes requests for the family "Spartan" resolve to the
 * families it declares.
 */
#include "ui/WindowFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace {

constexpr const char* kFontResource = ":Spartan-Bold.ttf";
constexpr const char* kWindowFamily = "Spartan";

} // namespace

bool AddWindowFont()
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontResource));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A failed add returns -1, and that id yields no families, so either check rejects it.
    if (id < 0 || families.isEmpty()) {
        return false;
    }
    QFont::insertSubstitutions(QString::fromLatin1(kWindowFamily), families);
    return true;
}
