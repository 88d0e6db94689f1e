#pragma once

#include <QObject>

/// The datagrams a unit announces itself and answers with.
class cFindMeTest : public QObject {
    Q_OBJECT
private slots:
    void announcement_isTagAndNamesEachTerminated_data();
    void announcement_isTagAndNamesEachTerminated();
    void reply_isUnitNameInLatin1AndNul_data();
    void reply_isUnitNameInLatin1AndNul();
    void setUnitName_rebuildsReplyAndAnnouncement();
};
