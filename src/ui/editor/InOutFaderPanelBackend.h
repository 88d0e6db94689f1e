#pragma once

#include <QObject>

#include <array>

class cFaderControlStripBackend;

/// The editor's "Faders" tab: the eight fader strips of the device's channel
/// strips, the inputs (-40 to 0 dB) and the LOW, MID and HIGH outputs (-40 to
/// +12 dB), left and right, each linked to its strip unit and its meter on
/// the metering sources. The strips are children and go with the panel.
/// Threading: GUI thread.
class cInOutFaderPanelBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(cFaderControlStripBackend* inputL READ inputL CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* lowL READ lowL CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* midL READ midL CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* highL READ highL CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* inputR READ inputR CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* lowR READ lowR CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* midR READ midR CONSTANT)
    Q_PROPERTY(cFaderControlStripBackend* highR READ highR CONSTANT)

public:
    /// The strips in property order: inputL, lowL, midL, highL, inputR, lowR,
    /// midR, highR.
    enum eStrip { INPUT_L, LOW_L, MID_L, HIGH_L, INPUT_R, LOW_R, MID_R, HIGH_R, STRIPS };

    /// Creates the eight strips in property order, each named
    /// "InOutFader:<strip> Fader Control Strip".
    explicit cInOutFaderPanelBackend(QObject* parent = nullptr);

    cFaderControlStripBackend* GetStrip(eStrip strip) const { return mStrips[strip]; }
    cFaderControlStripBackend* inputL() const { return mStrips[INPUT_L]; }
    cFaderControlStripBackend* lowL() const { return mStrips[LOW_L]; }
    cFaderControlStripBackend* midL() const { return mStrips[MID_L]; }
    cFaderControlStripBackend* highL() const { return mStrips[HIGH_L]; }
    cFaderControlStripBackend* inputR() const { return mStrips[INPUT_R]; }
    cFaderControlStripBackend* lowR() const { return mStrips[LOW_R]; }
    cFaderControlStripBackend* midR() const { return mStrips[MID_R]; }
    cFaderControlStripBackend* highR() const { return mStrips[HIGH_R]; }

    /// Links each strip to its strip unit (mute 4096, polarity 4097, gain
    /// 4098) and its meter to "Metering Sources NetObject", in the order
    /// inputL, inputR, lowL, lowR, midL, midR, highL, highR.
    void LinkToNetObjects();
    /// The strips' DeleteNetObjects, in property order.
    void DeleteNetObjects();

private:
    std::array<cFaderControlStripBackend*, STRIPS> mStrips {}; // children
};
