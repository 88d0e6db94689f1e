/*
 * Builds the process-wide project font table from three constant tables. kBaseFonts gives the 54
 * typefaces, kScaledFromBase says which base font each scaled record copies, and kTextStyles gives
 * the 156 styles by family, size, weight and colour. Init builds the Arial table, checks for the
 * theme and publishes one instance into a slot. The constructor makes the base fonts, then the
 * scaled fonts, and then resolves each style to a pointer into one of the two tables by matching
 * family, point size and weight. The styles keep addresses in this object, in the Arial table and
 * in the theme colour.
 */
#include "graphics/fonts/ProjectFontManager.h"

#include "gui/fonts/FontManager.h"
#include "gui/fonts/FontTableSlot.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/Log.h"

#include <QString>

#include <memory>

namespace {

// Holds the one published table: Init fills it, Instance and TryInstance read it, and
// DeleteInstance empties it.
cFontTableSlot<cProjectFontManager> gProjectFontManager;

constexpr int kDefaultWeight = -1; // Qt's default weight: normal

// The family names; the program carries none of these typefaces.
constexpr const char* kArialNarrow = "Arial Narrow";
// kBaseFonts and kTextStyles both name families through these constants, and Matches compares
// family text, so a project style reaches its base font only while both spell the family the same
// way.
constexpr const char* kArialRounded = "Arial Rounded MT Bold";
constexpr const char* kArialBlack = "Arial Black";
constexpr const char* kShellDlg = "MS Shell Dlg 2";
constexpr const char* kSwiss = "Swis721 LtCn BT";
constexpr const char* kErasItc = "ErasItcTEEMed";
constexpr const char* kErasMedium = "Eras Medium ITC";
constexpr const char* kHandwriting = "Handwriting";
constexpr const char* kGoodTimes = "Good Times";
constexpr const char* kOrdner = "GF Ordner Inverted";
constexpr const char* kMicrogramma = "MicrogrammaDEEBolExt";
constexpr const char* kDigital = "Digital-7";
constexpr const char* kDigitalMono = "Digital-7 Mono";
constexpr const char* kRaavi = "Raavi";
constexpr const char* kBradley = "Bradley Hand ITC TT";
constexpr const char* kExo = "Exo 2";

// One base font: family, point size, weight (kDefaultWeight or a QFont weight) and italic flag,
// passed straight to the QFont constructor.
struct sBaseFont {
    const char* family;
    int points;
    int weight;
    bool italic;
};

// A position here is the index BaseFont takes, and kScaledFromBase refers to these positions, so
// inserting or removing an entry shifts every later font and the scaled mapping with it. Entry 16
// is the only italic one.
constexpr sBaseFont kBaseFonts[cProjectFontManager::kFontCount] = {
    {kArialNarrow, 7, QFont::Bold, false},     {kArialNarrow, 8, QFont::Bold, false},
    {kArialNarrow, 10, QFont::Bold, false},    {kArialNarrow, 12, QFont::Bold, false},
    {kArialRounded, 7, kDefaultWeight, false}, {kArialBlack, 10, kDefaultWeight, false},
    {kShellDlg, 9, kDefaultWeight, false},     {kShellDlg, 11, kDefaultWeight, false},
    {kShellDlg, 13, kDefaultWeight, false},    {kSwiss, 11, kDefaultWeight, false},
    {kSwiss, 12, kDefaultWeight, false},       {kSwiss, 13, kDefaultWeight, false},
    {kSwiss, 14, kDefaultWeight, false},       {kSwiss, 16, kDefaultWeight, false},
    {kSwiss, 18, kDefaultWeight, false},       {kSwiss, 20, kDefaultWeight, false},
    {kSwiss, 20, QFont::Light, true},          {kErasItc, 16, kDefaultWeight, false},
    {kErasItc, 10, QFont::Bold, false},        {kErasItc, 12, QFont::Bold, false},
    {kErasMedium, 10, QFont::Bold, false},     {kErasMedium, 16, QFont::Bold, false},
    {kHandwriting, 20, kDefaultWeight, false}, {kHandwriting, 24, kDefaultWeight, false},
    {kHandwriting, 28, kDefaultWeight, false}, {kHandwriting, 32, kDefaultWeight, false},
    {kGoodTimes, 11, kDefaultWeight, false},   {kGoodTimes, 13, kDefaultWeight, false},
    {kGoodTimes, 14, kDefaultWeight, false},   {kGoodTimes, 16, kDefaultWeight, false},
    {kGoodTimes, 18, kDefaultWeight, false},   {kOrdner, 9, kDefaultWeight, false},
    {kOrdner, 10, kDefaultWeight, false},      {kOrdner, 13, kDefaultWeight, false},
    {kOrdner, 14, kDefaultWeight, false},      {kOrdner, 16, kDefaultWeight, false},
    {kMicrogramma, 10, kDefaultWeight, false}, {kDigital, 14, kDefaultWeight, false},
    {kDigital, 15, kDefaultWeight, false},     {kDigital, 20, kDefaultWeight, false},
    {kDigitalMono, 36, kDefaultWeight, false}, {kRaavi, 7, QFont::Bold, false},
    {kRaavi, 8, QFont::Bold, false},           {kBradley, 18, QFont::Bold, false},
    {kExo, 8, QFont::Bold, false},             {kExo, 11, QFont::Bold, false},
    {kExo, 12, QFont::Bold, false},            {kExo, 15, QFont::Bold, false},
    {kExo, 6, QFont::DemiBold, false},         {kExo, 7, QFont::DemiBold, false},
    {kExo, 8, QFont::DemiBold, false},         {kExo, 10, QFont::DemiBold, false},
    {kExo, 12, QFont::DemiBold, false},        {kExo, 13, QFont::DemiBold, false},
};

// Scaled record i is scaled from base font kScaledFromBase[i].
constexpr int kScaledFromBase[cProjectFontManager::kFontCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
    36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 51,
};

// A text style: a font of the Arial table (no family) or of this table, and
// its colour, or the theme's virtualSoundCheckColour.
struct sStyle {
    // Null selects the Arial table of cFontManager; any other family is looked up among this
    // table's base fonts.
    const char* family;
    int points;
    int weight;
    QRgb colour;
    // When set, the style's pair points at the theme's virtualSoundCheckColour, and colour is not
    // shown.
    bool themeColour;
};

// Arial at the default weight, which Matches treats as Normal.
constexpr sStyle Arial(int points, QRgb colour)
{
    return {nullptr, points, kDefaultWeight, colour, false};
}

constexpr sStyle ArialBold(int points, QRgb colour)
{
    return {nullptr, points, QFont::Bold, colour, false};
}

// A style in one of this table's families; its family, points and weight must equal some
// kBaseFonts entry, or the lookup finds nothing.
constexpr sStyle Project(const char* family, int points, int weight, QRgb colour)
{
    return {family, points, weight, colour, false};
}

// The colour stays 0 because BuildTextStyles points this style at the theme colour instead.
constexpr sStyle ArialInThemeColour(int points)
{
    return {nullptr, points, kDefaultWeight, 0, true};
}

// These values carry no alpha byte, and QColor built from a QRgb ignores alpha and makes the
// colour opaque, so 0xFFFFFF becomes opaque white.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kDark = 0x1D1D1D;     // (29, 29, 29)
constexpr QRgb kCharcoal = 0x1E1E1E; // (30, 30, 30)
constexpr QRgb kSoot = 0x231F20;     // (35, 31, 32)
constexpr QRgb kSlate = 0x505050;    // (80, 80, 80)
constexpr QRgb kSilver = 0xD1D3D4;   // (209, 211, 212)
constexpr QRgb kMint = 0x00FFB4;     // (0, 255, 180)
constexpr QRgb kGold = 0xE1C800;     // (225, 200, 0)
constexpr QRgb kGrey153 = 0x999999;
constexpr QRgb kGrey180 = 0xB4B4B4;
constexpr QRgb kGrey225 = 0xE1E1E1;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kOrange = 0xFFA500;
constexpr QRgb kLemon = 0xF9ED32;    // (249, 237, 50)
constexpr QRgb kViolet = 0x4B4BE6;   // (75, 75, 230)
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kLeaf = 0x39B54A;     // (57, 181, 74)
constexpr QRgb kGrey50 = 0x323232;
constexpr QRgb kSky = 0x00CCFF;      // (0, 204, 255)
constexpr QRgb kGrey120 = 0x787878;
constexpr QRgb kGrey230 = 0xE6E6E6;
constexpr QRgb kGrey190 = 0xBEBEBE;

// Position i is what TextStyle(i) returns. cFontStyles reads positions 29 and 110 to 115, so
// inserting or removing an entry moves every later style. Each entry's font must exist in the
// table it names: Arial entries by size and weight, project entries by family, size and weight.
constexpr sStyle kTextStyles[cProjectFontManager::kTextStyleCount] = {
    // 0 to 18
    Arial(10, kDark), Arial(10, kSoot), Arial(10, kSlate), Arial(10, 0x828282), Arial(10, kSilver),
    Arial(11, kSlate),
    Arial(12, kDark), Arial(12, kSlate), Arial(12, 0x646464), Arial(12, kSilver),
    Arial(13, kCharcoal),
    Arial(14, kCharcoal), Arial(14, kSlate), Arial(14, kSilver),
    Arial(15, kCharcoal),
    Arial(16, kCharcoal), Arial(16, kSlate), Arial(16, kSilver),
    Arial(18, kSilver),
    // 19 to 34
    Arial(6, kWhite), Arial(7, kWhite), Arial(8, kWhite), Arial(9, kWhite), Arial(10, kWhite),
    ArialBold(10, kWhite), Arial(11, kWhite), Arial(12, kWhite), ArialBold(12, kWhite), Arial(13, kWhite),
    Arial(14, kWhite), ArialBold(14, kWhite), Arial(16, kWhite), Arial(18, kWhite), Arial(20, kWhite),
    Arial(24, kWhite),
    // 35 to 41
    Arial(12, kMint),
    Arial(10, kSilver), Arial(12, kSilver), Arial(13, kSilver), Arial(14, kSilver), Arial(16, kSilver),
    Arial(20, kSilver),
    // 42 to 64
    Arial(7, kGold), Arial(9, kGold), Arial(10, kGold), Arial(12, kGold), Arial(13, kGold),
    Arial(7, kGrey153), Arial(8, kGrey153), Arial(10, kGrey153), Arial(12, kGrey153), Arial(13, kGrey153),
    Arial(14, kGrey153), Arial(16, kGrey153), Arial(18, kGrey153),
    Arial(8, kGrey180), Arial(10, kGrey180), Arial(12, kGrey180), Arial(14, kGrey180), Arial(16, kGrey180),
    Arial(8, kGrey225), Arial(10, kGrey225), Arial(12, kGrey225), Arial(13, kGrey225), Arial(14, kGrey225),
    // 65 to 76
    Arial(12, kSoot), Arial(13, kSoot),
    Arial(6, kBlack), Arial(7, kBlack), Arial(9, kBlack), Arial(10, kBlack), Arial(11, kBlack),
    Arial(12, kBlack), Arial(14, kBlack), Arial(16, kBlack), Arial(18, kBlack), ArialBold(16, kBlack),
    // 77 to 92
    Arial(10, kRed), Arial(12, kRed), ArialBold(12, kRed), Arial(16, kRed), Arial(20, kRed),
    Arial(10, kOrange), Arial(12, kOrange),
    ArialBold(10, kLemon), ArialBold(12, kLemon),
    ArialBold(10, kViolet), ArialBold(12, kViolet),
    Arial(10, kGreen), Arial(12, kGreen),
    ArialBold(10, kLeaf), ArialBold(12, kLeaf),
    ArialInThemeColour(12),
    // 93 to 101
    Project(kArialNarrow, 7, QFont::Bold, kWhite), Project(kArialNarrow, 8, QFont::Bold, kWhite),
    Project(kArialNarrow, 8, QFont::Bold, kBlack), Project(kArialNarrow, 10, QFont::Bold, kGrey50),
    Project(kArialNarrow, 12, QFont::Bold, kGrey50), Project(kArialNarrow, 12, QFont::Bold, 0xEBEBEB),
    Project(kArialRounded, 7, kDefaultWeight, kDark), Project(kArialBlack, 10, kDefaultWeight, kWhite),
    Project(kArialBlack, 10, kDefaultWeight, kDark),
    // 102 to 123
    ArialBold(8, 0xFF1E1E), ArialBold(8, 0xFFFF20), ArialBold(8, 0x20FF20),
    ArialBold(16, kMint), ArialBold(16, kGrey153),
    Arial(14, kWhite), Arial(14, kWhite), Arial(14, 0x58595B),
    Arial(16, kWhite), Arial(16, kWhite), Arial(16, kGrey153), Arial(16, kWhite), Arial(16, kWhite),
    Arial(16, kGrey153),
    Arial(10, kWhite), Arial(10, kWhite), Arial(10, kGrey153),
    ArialBold(8, kWhite), ArialBold(8, kGrey180),
    ArialBold(9, kWhite), Arial(12, kWhite), Arial(10, kWhite),
    // 124 to 132
    Project(kShellDlg, 9, kDefaultWeight, kDark), Project(kShellDlg, 11, kDefaultWeight, kDark),
    Project(kShellDlg, 11, kDefaultWeight, kWhite), Project(kShellDlg, 11, kDefaultWeight, kGrey120),
    Project(kShellDlg, 13, kDefaultWeight, kWhite), Project(kShellDlg, 13, kDefaultWeight, kGrey120),
    Project(kRaavi, 7, QFont::Bold, kSky), Project(kRaavi, 8, QFont::Bold, kSky),
    Project(kBradley, 18, QFont::Bold, kDark),
    // 133 to 145
    Project(kExo, 8, QFont::Bold, kWhite), Project(kExo, 11, QFont::Bold, kWhite),
    Project(kExo, 11, QFont::Bold, kBlack), Project(kExo, 12, QFont::Bold, kWhite),
    Project(kExo, 15, QFont::Bold, kWhite), Project(kExo, 6, QFont::DemiBold, kBlack),
    Project(kExo, 7, QFont::DemiBold, kWhite), Project(kExo, 8, QFont::DemiBold, kBlack),
    Project(kExo, 8, QFont::DemiBold, kWhite), Project(kExo, 12, QFont::DemiBold, kBlack),
    Project(kExo, 13, QFont::DemiBold, kWhite), Project(kExo, 10, QFont::DemiBold, 0xB6D6C2),
    Project(kDigitalMono, 36, kDefaultWeight, kSky),
    // 146 to 155
    Project(kSwiss, 11, kDefaultWeight, kGrey230), Project(kSwiss, 12, kDefaultWeight, kGrey190),
    Project(kSwiss, 12, kDefaultWeight, kGrey230), Project(kSwiss, 14, kDefaultWeight, kGrey230),
    Project(kSwiss, 16, kDefaultWeight, kGrey230), Project(kSwiss, 16, kDefaultWeight, kGrey190),
    Project(kSwiss, 18, kDefaultWeight, kGrey230), Project(kSwiss, 20, kDefaultWeight, kGrey230),
    Project(kSwiss, 20, QFont::Light, kGrey230), Project(kSwiss, 20, kDefaultWeight, 0x30F702),
};

// A font matches when its family text, point size and weight equal the request. Italic is not
// compared, so Project(kSwiss, 20, QFont::Light) in style 154 reaches base 16, the only Light
// Swiss 20, which is italic.
bool Matches(const QFont& font, const char* family, int points, int weight)
{
    // The fonts were built with -1 for the default weight, but a QFont reports that default as
    // Normal, so the comparison uses Normal.
    const int resolvedWeight = weight == kDefaultWeight ? int(QFont::Normal) : weight;
    return font.family() == QLatin1String(family) && font.pointSize() == points && font.weight() == resolvedWeight;
}

// Where the Arial table holds two equal fonts, the later one.
int ArialIndex(const cFontManager& arial, int points, int weight)
{
    // Counting down meets the later of two equal fonts first; -1 comes back when no Arial font has
    // that size and resolved weight.
    for (int i = cFontManager::kFontCount - 1; i >= 0; --i) {
        if (Matches(arial.BaseFont(i), "Arial", points, weight)) {
            return i;
        }
    }
    return -1;
}

// The scaled record made from the base font of that family, size and weight.
template <typename tBaseFonts>
int ScaledIndex(const tBaseFonts& baseFonts, const char* family, int points, int weight)
{
    // Walks the scaled positions in order and tests the base font each one copies, returning the
    // scaled position, not the base one. Exo 2 DemiBold 12 is base 52, and kScaledFromBase[51] is
    // 52, so the answer is 51.
    for (int scaled = 0; scaled < cProjectFontManager::kFontCount; ++scaled) {
        if (Matches(baseFonts[kScaledFromBase[scaled]], family, points, weight)) {
            return scaled;
        }
    }
    return -1;
}

} // namespace

cProjectFontManager::cProjectFontManager(float scale, const cFontManager& arial,
                                         const QColor& virtualSoundCheckColour)
    : mFontManager(&arial)
{
    // Base fonts come before scaled ones, which copy them, and both come before BuildTextStyles,
    // which takes addresses inside mScaledFonts.
    for (int i = 0; i < kFontCount; ++i) {
        const sBaseFont& base = kBaseFonts[i];
        mBaseFonts[i] = QFont(QString::fromLatin1(base.family), base.points, base.weight, base.italic);
    }
    for (int i = 0; i < kFontCount; ++i) {
        mScaledFonts[i] = sScaledFont(mBaseFonts[kScaledFromBase[i]], scale);
    }
    BuildTextStyles(arial, virtualSoundCheckColour);
}

void cProjectFontManager::BuildTextStyles(const cFontManager& arial, const QColor& virtualSoundCheckColour)
{
    const char* const table = "The project font table's scaled fonts";
    for (int i = 0; i < kTextStyleCount; ++i) {
        const sStyle& style = kTextStyles[i];
        const sScaledFont* font = nullptr;
        // An Arial style finds a position in the Arial table and reads that table's scaled font at
        // the same position. A project style finds a scaled position here. A lookup that fails
        // passes -1 to CheckedFontTableIndex, which lies outside 0 to the count.
        if (style.family == nullptr) {
            const int index = ArialIndex(arial, style.points, style.weight);
            font = &arial.ScaledFont(CheckedFontTableIndex(index, cFontManager::kFontCount, table));
        } else {
            const int index = ScaledIndex(mBaseFonts, style.family, style.points, style.weight);
            font = &mScaledFonts[CheckedFontTableIndex(index, kFontCount, table)];
        }
        // Each style's colour is stored, the theme style's included, so that the address taken
        // below stays inside this object.
        mStyleColours[i] = QColor(style.colour);
        // The pair holds two addresses: the font in this table or in the Arial table, and either
        // mStyleColours[i] or the colour argument. Copying is deleted, so addresses into this
        // object stay valid, and the colour argument must outlive the table.
        mTextStyles[i] = {font, style.themeColour ? &virtualSoundCheckColour : &mStyleColours[i]};
    }
}

void cProjectFontManager::Init(float scale)
{
    // A second Init does nothing while a table is published, even with another scale.
    if (gProjectFontManager.Find() != nullptr) {
        return;
    }
    // The Arial table must exist first because the constructor below reads it through
    // cFontManager::Instance.
    cFontManager::Init(scale);
    const cThemeColours* theme = cThemeColours::Instance();
    if (theme == nullptr) {
        // A style would point into the missing theme.
        LOG_ERROR("cProjectFontManager: no theme colours, the project font table is not built");
        // The Arial table built above stays in place and the slot stays empty, so TryInstance
        // still answers null.
        return;
    }
    // The constructor is private, so the object is made with new here; std::make_unique could not
    // reach it.
    gProjectFontManager.Publish(std::unique_ptr<cProjectFontManager>(
        new cProjectFontManager(scale, *cFontManager::Instance(), theme->VirtualSoundCheckColour())));
}

const cProjectFontManager* cProjectFontManager::Instance()
{
    return gProjectFontManager.Require(__FILE__);
}

const cProjectFontManager* cProjectFontManager::TryInstance()
{
    return gProjectFontManager.Find();
}

void cProjectFontManager::DeleteInstance()
{
    // The Arial table is destroyed only when this table existed, so after an Init that stopped for
    // lack of theme colours, the Arial table survives DeleteInstance.
    if (gProjectFontManager.Take() != nullptr) {
        cFontManager::DeleteInstance();
    }
}

const QFont& cProjectFontManager::BaseFont(int index) const
{
    // Each accessor checks its position against its own count and names the part of the table in
    // the error.
    return mBaseFonts[CheckedFontTableIndex(index, kFontCount, "The project font table's base fonts")];
}

const sScaledFont& cProjectFontManager::ScaledFont(int index) const
{
    return mScaledFonts[CheckedFontTableIndex(index, kFontCount, "The project font table's scaled fonts")];
}

const sFontColourPair& cProjectFontManager::TextStyle(int index) const
{
    return mTextStyles[CheckedFontTableIndex(index, kTextStyleCount, "The project font table's text styles")];
}
