#pragma once

#include <QString>
#include <QtGlobal>

// The operating system's version record and the flags derived from it.
//
// The program only ever compares Platform() with "Windows 95" to choose a help format. On
// Linux the record is filled from the kernel version with platform id 0, which belongs to no
// Windows family: every Is* flag is false, Platform() is empty and the help is always HTML.
class COpSysInfo
{
public:
    // The record as the system hands it over; the tests fill one by hand.
    struct Record
    {
        qint32 size = 0;            // 156 extended, 148 short
        qint32 majorVersion = 0;
        qint32 minorVersion = 0;
        qint32 buildNumber = 0;     // only its low 16 bits are used
        qint32 platformId = 0;      // 1 = Windows 95 family, 2 = NT family
        QString csdVersion;         // service-pack text, may hold a NUL
        qint16 servicePackMajor = 0;
        qint16 servicePackMinor = 0;
        qint16 suiteMask = 0;
        quint8 productType = 0;
    };

    // Reads this machine's version once.
    COpSysInfo();
    explicit COpSysInfo(const Record &record);

    qint16 BuildNumber() const { return qint16(m_rec.buildNumber & 0xFFFF); }
    QString CSDVersion() const { return m_csd; }
    qint32 MajorVersion() const { return m_rec.majorVersion; }
    qint32 MinorVersion() const { return m_rec.minorVersion; }
    qint32 PlatformID() const { return m_rec.platformId; }
    quint8 ProductType() const { return m_rec.productType; }
    qint16 ServicePackMajor() const { return m_rec.servicePackMajor; }
    qint16 ServicePackMinor() const { return m_rec.servicePackMinor; }
    qint16 SuiteMask() const { return m_rec.suiteMask; }
    bool HasAS() const { return m_rec.suiteMask & (1 << 1); }
    bool HasBO() const { return m_rec.suiteMask & (1 << 2); }
    bool HasDC() const { return m_rec.suiteMask & (1 << 7); }
    bool HasSBS() const { return m_rec.suiteMask & (1 << 0); }
    bool HasSBSr() const { return m_rec.suiteMask & (1 << 5); }
    bool HasTS() const { return m_rec.suiteMask & (1 << 4); }
    bool IsWinXP() const { return m_isWinXP; }
    bool IsWin2K() const { return m_isWin2K; }
    bool IsWinNT() const { return m_isWinNT; }
    bool IsWin9x() const { return m_isWinME || m_isWin98 || m_isWin95; }
    bool IsWin95() const { return m_isWin95; }
    bool IsWin98() const { return m_isWin98; }
    bool IsWinME() const { return m_isWinME; }
    // First family whose flag is set, newest of each family first; empty with none.
    QString Platform() const;
    // Platform + " v" + major + "." + minor + ", Build " + BuildNumber.
    QString Version() const;
    QString ProductTypeName() const;

    // The record of the running system: kernel release "6.1.0-18" gives 6, 1 and build 0.
    static Record recordDiSistema();

private:
    void derive();

    Record m_rec;
    QString m_csd;
    bool m_isWinNT = false;
    bool m_isWin2K = false;
    bool m_isWinXP = false;
    bool m_isWin95 = false;
    bool m_isWin98 = false;
    bool m_isWinME = false;
};
