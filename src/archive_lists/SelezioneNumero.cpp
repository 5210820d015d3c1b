/*
 * Checks the number and year typed at the case prompt, and finds the key of the case they name.
 * The confirmation works on text alone and returns either the values to hand over or the reason to
 * stay in the prompt; the look-up runs later on those texts and checks them again before it
 * queries the archive.
 */
#include "archive_lists/SelezioneNumero.h"

#include "archive_lists/ElencoPratiche.h"
#include "foundation/numeric/LimitiNumero.h"
#include "schedules/CampiData.h"

namespace archive_lists {

namespace {

// Takes only the digits 0 to 9, so signs, blanks and digits of other scripts are refused. The
// length limit also keeps toInt in range: seven digits reach 9999999 at most.
std::optional<int> cifre(const QString &testo, int massimo)
{
    if (testo.isEmpty() || testo.size() > massimo)
        return std::nullopt;
    for (const QChar c : testo)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return testo.toInt();
}

} // namespace

ConfermaNumero ConfermaSelezione(const QString &txtNumero, const QString &txtAnno)
{
    ConfermaNumero c;
    if (txtNumero.isEmpty() && txtAnno.isEmpty()) {
        c.strNumero = kTuttePratiche;
        return c;
    }
    if (txtNumero.isEmpty() || txtAnno.isEmpty()) {
        c.bIncompleta = true;
        return c;
    }
    const num::EsitoNumero numero = num::VerificaNumero(txtNumero, num::LimiteIntero(9999999));
    const num::EsitoNumero anno = num::VerificaNumero(txtAnno, num::LimiteIntero(9999, num::LimiteNumero::Genere::Anno));
    // When both are refused, the number's message wins and the focus goes to the number; the year
    // gets the focus only if the number is acceptable.
    if (!numero.accettabile() || !anno.accettabile()) {
        c.strMotivo = !numero.accettabile() ? numero.messaggio : anno.messaggio;
        c.bFuocoAnno = numero.accettabile();
        return c;
    }
    c.strNumero = txtNumero;
    c.strAnno = txtAnno;
    return c;
}

QString CompletaAnnoSelezione(const QString &txtAnno, const QDate &oggi)
{
    return schedules::CompletaAnno(txtAnno, oggi.year());
}

std::optional<QString> ChiaveDaAprire(const db::Database &archivio, const QString &strNumero, const QString &strAnno)
{
    const std::optional<int> numero = cifre(strNumero, kCifreNumero), anno = cifre(strAnno, kCifreAnno);
    if (!numero || !anno)
        return std::nullopt;
    const QVariant progressivo = archivio.scalar(
        QStringLiteral("SELECT Min(ProgressivoPratica) FROM Dati WHERE Numero = ? AND Anno = ?"),
        {QVariant(qint32(*numero)), QVariant(*anno)});
    // Min over no rows still returns one row, holding NULL, so a null value here means that no
    // case has this number and year.
    if (progressivo.isNull())
        return std::nullopt;
    return ChiaveDi(*numero, *anno, progressivo.toInt());
}

} // namespace archive_lists
