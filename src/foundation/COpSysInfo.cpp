/*
 * Holds a Windows-style version record, either passed in or filled from the running system through
 * QSysInfo, and derives from it the flags and texts that describe the platform. Both constructors
 * end in derive(), and Platform() and Version() depend on the flags it sets.
 */
#include "foundation/COpSysInfo.h"

#include <QRegularExpression>
#include <QSysInfo>

COpSysInfo::COpSysInfo() : COpSysInfo(recordDiSistema()) {}

// Works on its own copy of the record. With productType cleared, a short record makes
// ProductTypeName() answer "Unknown".
COpSysInfo::COpSysInfo(const Record &record) : m_rec(record)
{
    if (m_rec.size == 148) {
        // The short record has no extended fields.
        m_rec.servicePackMajor = 0;
        m_rec.servicePackMinor = 0;
        m_rec.suiteMask = 0;
        m_rec.productType = 0;
    }
    derive();
}

void COpSysInfo::derive()
{
    // The text ends at the first NUL; it is then limited to 128 characters before trimming.
    const qsizetype nul = m_rec.csdVersion.indexOf(QChar(0));
    m_csd = (nul >= 0 ? m_rec.csdVersion.left(nul) : m_rec.csdVersion).left(128).trimmed();

    if (m_rec.platformId == 1) {
        m_isWin95 = true;
        m_isWin98 = m_rec.minorVersion > 9;
        // Only the low 16 bits count as the build: 0x045A0BB8 gives 0x0BB8, which is 3000 and
        // passes.
        m_isWinME = (m_rec.buildNumber & 0xFFFF) >= 3000;
    } else if (m_rec.platformId == 2) {
        m_isWinNT = true;
        // The flags add up: version 5.1 sets all three.
        m_isWin2K = m_rec.majorVersion > 4;
        m_isWinXP = m_rec.majorVersion > 4 && m_rec.minorVersion > 0;
    }
}

QString COpSysInfo::Platform() const
{
    // Tested from the most specific flag down, because a 5.1 record also carries the 2000 and NT
    // flags.
    if (m_isWinME) return QStringLiteral("Windows Me");
    if (m_isWin98) return QStringLiteral("Windows 98");
    if (m_isWin95) return QStringLiteral("Windows 95");
    if (m_isWinXP) return QStringLiteral("Windows XP");
    if (m_isWin2K) return QStringLiteral("Windows 2000");
    if (m_isWinNT) return QStringLiteral("Windows NT");
    return {};
}

QString COpSysInfo::Version() const
{
    return Platform() + QStringLiteral(" v") + QString::number(m_rec.majorVersion) + '.'
        + QString::number(m_rec.minorVersion) + QStringLiteral(", Build ") + QString::number(BuildNumber());
}

QString COpSysInfo::ProductTypeName() const
{
    switch (m_rec.productType) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("NT Workstation");
    case 2: return QStringLiteral("Domain Controller");
    case 3: return QStringLiteral("NT Server");
    default: return {};
    }
}

COpSysInfo::Record COpSysInfo::recordDiSistema()
{
    Record r;
    r.size = 156;
    // Minor and build are optional, and a missing group converts to 0: "10" gives 10, 0, 0.
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = re.match(QSysInfo::kernelVersion());
    if (m.hasMatch()) {
        r.majorVersion = m.captured(1).toInt();
        r.minorVersion = m.captured(2).toInt();
        r.buildNumber = m.captured(3).toInt();
    }
    // Platform 0 matches neither branch of derive(), so no Windows flag is set for the running
    // system.
    r.platformId = 0;
    r.csdVersion = QSysInfo::prettyProductName();
    return r;
}
