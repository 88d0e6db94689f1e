#!/usr/bin/env bash
# Draws the loader window's logo, qml/NarloLogo.png (256x256, transparent),
# with a throwaway Qt program: a ring holding three band bars (low, mid, high)
# over the name in League Spartan Bold. Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/logo.cpp" <<'CPP'
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);

    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor cyan(0x00, 0xff, 0xff);
    const QPointF centre(128, 100);
    painter.setPen(QPen(cyan, 10));
    painter.drawEllipse(centre, 82, 82);

    // Low, mid and high bands as three rounded bars on one baseline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal baseline = 140;
    const qreal heights[] = {58, 92, 42};
    for (int i = 0; i < 3; ++i) {
        const QRectF bar(centre.x() - 50 + i * 36, baseline - heights[i], 28, heights[i]);
        painter.drawRoundedRect(bar, 6, 6);
    }

    QFont font(family);
    font.setPixelSize(46);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 190, 256, 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("NARLO"));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
CPP

g++ -std=c++17 -fPIC -o "$work/logo" "$work/logo.cpp" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/logo" /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf qml/NarloLogo.png
echo "qml/NarloLogo.png written"
