#include "ui/WindowFont.h"

#include "kernel/Log.h"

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
    if (id < 0 || families.isEmpty()) {
        LOG_ERROR("Font %s could not be added", kFontResource);
        return false;
    }
    QFont::insertSubstitutions(QString::fromLatin1(kWindowFamily), families);
    return true;
}
