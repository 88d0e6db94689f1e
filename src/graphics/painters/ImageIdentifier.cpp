#include "graphics/painters/ImageIdentifier.h"

#include <QLatin1String>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {

constexpr int kMinimumField = 1;
constexpr int kMaximumField = 3;

// The option expressions are built per call: painters run on the image
// thread beside others, and a shared expression compiles lazily behind a
// lock that the thread sanitizer cannot see.
QRegularExpression OptionBlockExpression()
{
    return QRegularExpression(QStringLiteral("\\|[\\S]*\\|"));
}

QRegularExpression OptionsExpression()
{
    return QRegularExpression(QStringLiteral("-BGCOLOUR:(?<bgcolour>#[\\S]*?)-"
                                             "|-FGCOLOUR:(?<fgcolour>#[\\S]*?)-"
                                             "|-BGPATTERN:(?<bgpattern>[\\S]*?)-"));
}

QRegularExpression TitleStripExpression()
{
    return QRegularExpression(QStringLiteral("-FGCOLOUR:(?<fgcolour>#[\\S]*?)-"));
}

// A level field's low 16 bits as a signed level.
GAIN LowSixteenBits(int value)
{
    return GAIN(quint16(value));
}

// A decimal field as a finite float; 0 for text that is not one.
float FiniteField(const QString& field)
{
    const float value = field.toFloat();
    return std::isfinite(value) ? value : 0.0f;
}

// The position of the first word that passes `test`, in the list's order; -1
// when none does.
template <typename tTest>
int FirstOf(std::initializer_list<const char*> words, tTest&& test)
{
    int position = 0;
    for (const char* word : words) {
        if (test(word)) {
            return position;
        }
        ++position;
    }
    return -1;
}

} // namespace

cImageIdentifier::cImageIdentifier(QString text)
    : mText(std::move(text))
{
}

bool cImageIdentifier::Has(const char* word) const
{
    return mText.contains(QLatin1String(word));
}

bool cImageIdentifier::StartsWith(const char* word) const
{
    return mText.startsWith(QLatin1String(word));
}

int cImageIdentifier::FirstFound(std::initializer_list<const char*> words) const
{
    return FirstOf(words, [this](const char* word) { return Has(word); });
}

int cImageIdentifier::FirstPrefix(std::initializer_list<const char*> words) const
{
    return FirstOf(words, [this](const char* word) { return StartsWith(word); });
}

QStringList cImageIdentifier::Fields() const
{
    // Empty pieces count: "A****5" has an empty field 1.
    return mText.split(QStringLiteral("**"));
}

sLevelRange cImageIdentifier::LevelFields() const
{
    // toInt gives 0 for text that is not a number, as the fields require.
    const QStringList fields = Fields();
    return {LowSixteenBits(fields.value(kMinimumField).toInt()), LowSixteenBits(fields.value(kMaximumField).toInt())};
}

sDecimalFields cImageIdentifier::DecimalFields() const
{
    const QStringList fields = Fields();
    return {FiniteField(fields.value(kMinimumField)), FiniteField(fields.value(kMaximumField))};
}

QString cImageIdentifier::OptionBlock() const
{
    return OptionBlockExpression().match(mText).captured(0);
}

sImageOptions cImageIdentifier::Options() const
{
    sImageOptions options;
    const QString block = OptionBlock();
    if (block.isEmpty()) {
        return options;
    }
    // Each search starts where the last match ended: an option's closing
    // dash cannot open the next.
    QRegularExpressionMatchIterator matches = OptionsExpression().globalMatch(block);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString background = match.captured(QStringLiteral("bgcolour"));
        const QString foreground = match.captured(QStringLiteral("fgcolour"));
        const QString pattern = match.captured(QStringLiteral("bgpattern"));
        if (!background.isEmpty()) {
            options.mBackground = ReadColourName(background);
        }
        if (!foreground.isEmpty()) {
            options.mForeground = ReadColourName(foreground);
        }
        if (!pattern.isEmpty()) {
            options.mPattern = pattern;
        }
    }
    return options;
}

std::optional<QColor> cImageIdentifier::TitleStripForeground() const
{
    std::optional<QColor> foreground;
    QRegularExpressionMatchIterator matches = TitleStripExpression().globalMatch(OptionBlock());
    while (matches.hasNext()) {
        const QString name = matches.next().captured(QStringLiteral("fgcolour"));
        if (!name.isEmpty()) {
            foreground = ReadColourName(name);
        }
    }
    return foreground;
}

QString cImageIdentifier::CustomColourName() const
{
    const QLatin1String marker("CUSTOM_");
    const int at = mText.indexOf(marker);
    return at < 0 ? QString() : mText.mid(at + marker.size());
}

QColor cImageIdentifier::ReadColourName(const QString& name)
{
    // Checked first: QColor would otherwise warn about every unknown name.
    return QColor::isValidColor(name) ? QColor(name) : QColor();
}
