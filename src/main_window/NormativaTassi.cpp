// The legal note of each statutory rate kind, by TabellaTassi index; lines joined by CR LF.
// Generated once from the publisher's texts; edit the lines here.

#include "main_window/NormativaTassi.h"

namespace {

// One row per rate kind, found by position alone: the numbers in the comments are checked by
// nothing, and a row inserted in the middle shifts the notes after it. Each row ends at its first
// null pointer, while an empty literal is a blank line of the note. The width of 23 is 22 lines
// plus the terminator, exactly what row 9 uses, so a longer note needs a larger width. Dropping
// the final nullptr of a full row would still compile and leave it without an end. Shorter rows
// are filled up with null pointers by the language.
const char *const kRighe[][23] = {
    // 0
    {
        "Tasso Legale",
        "art. 1284 cod. civ.",
        "Saggio degli interessi.",
        "modificato dalla  legge 23 dicembre 1996, n. 662 (art.2, 185º comma)",
        "",
        "Il saggio degli interessi legali è determinato in misura pari al 2,5 per cento in ragione d'anno. Il Ministro del tesoro, con proprio decreto pubblicato nella Gazzetta Ufficiale della Repubblica italiana non oltre il 15 dicembre dell'anno precedente a quello cui il saggio si riferisce, può modificarne annualmente la misura, sulla base del rendimento medio annuo lordo dei titoli di Stato di durata non superiore a dodici mesi e tenuto conto del tasso di inflazione registrato nell'anno. Qualora entro il 15 dicembre non sia fissata una nuova misura del saggio, questo rimane invariato per l'anno successivo.",
        "",
        "Il tasso legale, prima della legge 662/1996, era rimasto fisso nella misura del 5% annuo dal 1942 al 16.12.1996.",
        nullptr},
    // 1
    {
        "Tasso Ufficiale di Riferimento (ex Tasso di Sconto).",
        "E' il tasso adottato dalla Banca Centrale per le operazioni di anticipazione e riscontro con altre banche). Tale tasso, a decorrere dal 1° gennaio 1999 viene determinato autonomamente dalla Banca Centrale Europea. Finora la Banca d'Italia ha determinato, ai sensi del decreto legislativo 24 giugno 1998, n.213, il \"tasso ufficiale di riferimento\", ai fini dell'applicazione agli strumenti giuridici che vi facciano rinvio quale parametro di riferimento.",
        "La determinazione è avvenuta sulla base del tasso, fissato periodicamente dal Consiglio direttivo della Banca Centrale Europea, applicato alle operazioni di rifinanziamento principali dell'Eurosistema: tasso fisso ovvero tasso minimo di partecipazione per le operazioni a tasso variabile.",
        "",
        "A partire dal 1° gennaio 2004, decorso il termine di cinque anni dal 1° gennaio 1999 previsto dal citato decreto legislativo, non è più la Banca d'Italia, ma direttamente la Banca Centrale Europea, l'Organo che fissa il \"tasso ufficiale di riferimento\".",
        "",
        "La Banca Centrale Europea, con provvedimento dell'8.10.2008, ha ridotto il tasso ufficiale di riferimento (tasso minimo di rifinanziamento per le operazioni a tasso variabile) di mezzo punto, al 3,75%.",
        "Il nuovo tasso ha vigenza a decorrere dalle operazioni con regolamento il 15 ottobre 2008.",
        nullptr},
    // 2
    {
        "La Banca d'Italia effettua varie elaborazioni finanziarie. In particolare l'Istituto provvede:",
        "a pubblicare il rendimento all'emissione dei BOT annuali; tali tassi sono utilizzati:",
        "1) per calcolare il valore del tasso legale annuale sulla base dell'art. 1284 cod. civ.",
        "1284. Saggio degli interessi. - 1. Il saggio degli interessi legali è determinato in misura pari al 3 per cento in ragione d'anno. Il Ministro del tesoro, con proprio decreto pubblicato nella Gazzetta Ufficiale della Repubblica italiana non oltre il 15 dicembre dell'anno precedente a quello cui il saggio si riferisce, può modificarne annualmente la misura, sulla base del rendimento medio annuo lordo dei titoli di Stato di durata non superiore a dodici mesi e tenuto conto del tasso di inflazione registrato nell'anno. Qualora entro il 15 dicembre non sia fissata una nuova misura del saggio, questo rimane invariato per l'anno successivo",
        "2) per calcolare il \"maggior danno\" ai sensi della sentenza delle sezioni unite della Corte di cassazione sentenza 10 giugno - 16 luglio 2008, n. 19499.",
        "3) per la determinazione del tasso applicabile, ai sensi dell'art. 117, comma 7 del Testo Unico Bancario, ai contratti mancanti di indicazione del tasso di interesse o contenenti clausole di determinazione del tasso da considerarsi nulle;",
        nullptr},
    // 3
    {
        "La Banca d'Italia effettua varie elaborazioni finanziarie. In particolare l'Istituto provvede:",
        "- alla pubblicazione mensile del parametro Rendistato, che rappresenta il rendimento medio ponderato di un paniere di titoli pubblici con durata superiore ad un anno. Tale indicatore riflette l'andamento del mercato dei titoli Stato e viene utilizzato dagli operatori per indicizzazioni finanziarie varie e swaps;",
        nullptr},
    // 4
    {
        "Fino al 31 dicembre 2004 l'A.B.I. (Associazione Bancaria Italiana) ha attuato una rilevazione quindicinale del livello del prime rate medio del sistema bancario, inteso come il tasso nominale contrattuale praticato normalmente alla clientela primaria, al netto di qualsiasi commissione accessoria.",
        "",
        "In seguito alla revisione delle statistiche introdotta dalla Banca Centrale Europea  si è resa superata la rilevazione del prime rate medio del sistema bancario.",
        "",
        "L'Associazione Bancaria Italiana (A.B.I.) ha deciso, quindi, di abbandonare la tradizionale rilevazione del tasso medio prime-rate. Dal 1° gennaio 2005 tale tasso non viene più rilevato e viene sostituito per i rapporti in corsi da altri tassi.",
        "",
        "L'ABI non ha dettato regole, ma fa riferimento all'utilizzo di altri tassi interbancari internazionali europei. Il più utilizzato a tali fini è il tasso Euribor.",
        nullptr},
    // 5
    {
        "Tasso di mora per debiti nei confronti di Enti Previdenziali per omesso versamento di contributi obbligatori.",
        "Si tratta del tasso applicato dagli enti di previdenza ed assistenza obbligatori per la regolarizzazione rateale dei debiti per contributi dovuti dai datori di lavoro che abbiano omesso il relativo versamento.",
        "I riferimenti normativi di tale speciale tasso di mora sono Rappresentati da:",
        "L. 29 febbraio 1980 n. 33 (art. 1).",
        "D.L. 29 luglio 1981 n. 402 convertito dalla legge 26 settembre 1981 n. 537.",
        "D.L. 2 dicembre 1985 n. 688 convertito dalla legge 31 gennaio 1986 n. 11 (art. 1 comma 7).",
        "D.L. 9 ottobre 1989 n. 338 convertito dalla L. 7 dicembre 1989 n. 389 (art. 2, comma 12).",
        "Legge 23 dicembre 1998, n. 448, concernente misure di finanza pubblica per la stabilizzazione e lo sviluppo, la quale all'art. 14 stabilisce, con effetto dal 1° gennaio 1999, per la determinazione del tasso di interesse di differimento e di dilazione di cui al suddetto art. 13 del decreto-legge 29 luglio 1981, n. 402, convertito, con modificazioni, dalla legge 26 settembre 1981, n. 537, e successive modificazioni, è preso a base il tasso ufficiale di riferimento (e non più il tasso prime-rate).",
        nullptr},
    // 6
    {
        "Tasso di mora per il ritardo nei pagamenti del prezzo di appalto.",
        "Il tasso è previsto dagli artt. 35 e 36 del D.P.R. 16 luglio 1962, n. 1063 (Approvazione del capitolato generale d'appalto per le opere di competenza del ministero dei lavori pubblici). Tale tasso viene applicato per il caso che il pagamento degli acconti o del saldo ritardi oltre 60 giorni dalla scadenza in cui l'acconto doveva essere pagato dalla Amministrazione, ovvero entro 120 giorni dalla data entro la quale doveva essere rilasciato il certificato di collaudo.",
        "Sul punto si veda altresì la legge 10 dicembre 1981, n. 741 (Ulteriori norme per l'accelerazione delle procedure per l'esecuzione di opere pubbliche); l'art. 4, in particolare, detta norme in tema di \"interessi per ritardato pagamento\".",
        "Tali tassi vengono determinati annualmente con decreto dei Ministri del Tesoro e del Lavori Pubblici e vengono pubblicati sulla Gazzetta Ufficiale. Nel programma Velsor sono inseriti tutti i tassi dal 1964 fino alla data di pubblicazione della edizione aggiornata. Tali tassi, come gli altri tassi speciali, possono essere aggiornati dall'utente per tutto l'anno successivo alla data di pubblicazione della edizione aggiornata dell'opera.",
        nullptr},
    // 7
    {
        "Tasso di mora per crediti commerciali (ordinari)",
        "Decreto legislativo 9 ottobre 2002, n. 231",
        "Attuazione della direttiva 2000/35/CE relativa alla lotta contro i ritardi di pagamento nelle transazioni commerciali",
        "",
        "Art. 5.",
        "Saggio degli interessi.",
        "1. Salvo diverso accordo tra le parti, il saggio degli interessi, ai fini del presente decreto, è determinato in misura pari al saggio d'interesse del principale strumento di rifinanziamento della Banca centrale europea applicato alla sua più recente operazione di rifinanziamento principale effettuata il primo giorno di calendario del semestre in questione, maggiorato di sette punti percentuali. Il saggio di riferimento in vigore il primo giorno lavorativo della Banca centrale europea del semestre in questione si applica per i successivi sei mesi.",
        "2. Il Ministero dell'economia e delle finanze dà notizia del saggio di cui al comma 1, al netto della maggiorazione ivi prevista, curandone la pubblicazione nella Gazzetta Ufficiale della Repubblica italiana nel quinto giorno lavorativo di ciascun semestre solare.",
        "",
        "Il tasso sopra indicato è quello della BCE rilevato dal Ministero dell'Economia ai sensi dell'art.5 del D.Lgvo 231/2002; il tasso di mora applicabile è pari al tasso della BCE aumentato di 7 punti (ovvero di 9 punti per i crediti relativi a prodotti alimentari deperibili) per le transazioni concluse fino al 31-12-2012, e aumentato di 8 punti (ovvero di 10 punti per i crediti relativi a prodotti alimentari deperibili) per le transazioni concluse dal 01-01-2013 (D.Lgs. 9 novembre 2012, n. 192).",
        nullptr},
    // 8
    {
        nullptr},
    // 9
    {
        "Il tasso per i mutui del credito fondiario sono disciplinati dal Decreto Ministeriale 21 dicembre 1994 (in Gazz. Uff., 30 dicembre, n. 304). -- Nuovi criteri per la determinazione dei tassi di riferimento da applicare alle operazioni di credito agevolato ai sensi di varie disposizioni legislative.",
        "Tale normativa individua il tasso di riferimento che le banche praticano, ai sensi delle leggi esistenti, sulle operazioni di credito agevolato.",
        "",
        "Normativa in vigore per il calcolo degli interessi moratori dall'1/1/1984 ad oggi da corrispondersi sui mutui in arretrato di credito fondiario ed edilizio:",
        "",
        "a) Periodo 1/1/1984 - 3/1/1992",
        "D.M. 27/6/78 in G.U. n. 56 del 26/2/1979 con riferimento ai D.M. bimestrali (primo e quarto bimestre di ogni anno) per la fissazione del tasso di riferimento delle operazione di mutuo agevolato; tasso di riferimento maggiorato di quattro punti ai sensi del D.M. 2/3/1981 (G.U. n. 136 del 20/5/1981);",
        "",
        "b) Periodo 4/1/1992 - 31/12/1994",
        "Legge 6/6/1991 n. 175 (art. 16, comma 3) e decreto 7/1/1992 (G.U. n. 6 del 9/1/92) che fissa il tasso degli interessi moratori nella misura del tasso di riferimento determinato con D.M. del Min.Tesoro per il primo e il quarto bimestre di ogni anno, maggiorato di quattro punti;",
        "",
        "c) Periodo 1/1/1995 - 31/12/1998",
        "Decreto 7/1/1992 (G.U. n. 6 del 9/1/92) e decreto 21/12/1994 che stabilisce la misura del tasso di mora correlato al costo della provvista delle operazioni di credito agevolato (media dei rendimenti lordi dei Titoli pubblici soggetti a tassazione \"Rendistato\") determinato dalla Banca d'Italia nei mesi di novembre (valenza primo semestre anno successivo) e maggio (valenza secondo semestre anno corrente) di ogni anno, maggiorato della prevista commissione dell'1,25%, più quattro punti;",
        "",
        "d) Periodo 1/1/1999 - 31/12/1999",
        "Decreto 7/1/1992 (G.U. n. 6 del 9/1/92) e decreto 21/12/1994 che stabilisce la misura del tasso di mora correlato al costo della provvista delle operazioni di credito agevolato (media dei rendimenti lordi dei Titoli pubblici soggetti a tassazione \"Rendistato\") determinato dalla Banca d'Italia nei mesi di novembre (valenza primo semestre anno successivo) e maggio (valenza secondo semestre anno corrente) di ogni anno, maggiorato della prevista commissione dell'1,10%, più quattro punti;",
        "",
        "e) Periodo 1/1/2000 - 31/12/2001",
        "Decreto 7/1/1992 (G.U. n. 6 del 9/1/92) e decreto 21/12/1994 che stabilisce la misura del tasso di mora correlato al costo della provvista delle operazioni di credito agevolato (media dei rendimenti lordi dei Titoli pubblici soggetti a tassazione \"Rendistato\") determinato dalla Banca d'Italia nei mesi di novembre (valenza primo semestre anno successivo) e maggio (valenza secondo semestre anno corrente) di ogni anno, maggiorato della prevista commissione dell'1,00%, più quattro punti;",
        "",
        "f) Periodo 1/1/2002 ad oggi",
        "Decreto 7/1/1992 (G.U. n. 6 del 9/1/92) e decreto 21/12/1994 che stabilisce la misura del tasso di mora correlato al costo della provvista delle operazioni di credito agevolato (media dei rendimenti lordi dei Titoli pubblici soggetti a tassazione \"Rendistato\") determinato dalla Banca d'Italia nei mesi di novembre (valenza primo semestre anno successivo) e maggio (valenza secondo semestre anno corrente) di ogni anno, maggiorato ?????",
        nullptr},
    // 10
    {
        "D.P.R. 29 settembre 1973, n. 602",
        "(G.U., 16 ottobre 1973, n. 268, suppl. ord.).",
        "",
        "art. 44.",
        "Interessi per ritardato rimborso di imposte pagate.",
        "",
        "Il contribuente che abbia effettuato versamenti diretti o sia stato iscritto a ruolo per un ammontare d'imposta superiore a quello effettivamente dovuto per lo stesso periodo ha diritto, per la maggior somma effettivamente pagata, all'interesse del 1,375 per cento (1), per ognuno dei semestri interi, escluso il primo, compresi tra la data del versamento o della scadenza dell'ultima rata del ruolo in cui è stata iscritta la maggiore imposta e la data dell'ordinativo emesso dall'intendente di finanza o dell'elenco di rimborso.",
        "L'interesse di cui al primo comma è dovuto, con decorrenza dal secondo semestre successivo alla presentazione della dichiarazione, anche nelle ipotesi previste nell'art. 38, quinto comma e nell'art. 41, secondo comma.",
        "L'interesse è calcolato dall'ufficio delle imposte che lo indica nello stesso elenco di sgravio, o dall'intendente di finanza ed è a carico dell'ente destinatario del gettito dell'imposta.",
        nullptr},
    // 11
    {
        "D.P.R. 29 settembre 1973, n. 602",
        "(G.U., 16 ottobre 1973, n. 268, suppl. ord.).",
        "",
        "Art. 20",
        "Articolo così sostituito dall'art. 8, d.lg. 26 febbraio 1999, n. 46 e successivamente modificato dall'art. 1, D.Lg. 17 agosto 1999, n. 326.",
        "",
        "Interessi per ritardata iscrizione a ruolo.",
        "",
        "1) Sulle imposte o sulle maggiori imposte dovute in base alla liquidazione ed al controllo formale della dichiarazione od all'accertamento d'ufficio si applicano, a partire dal giorno successivo a quello di scadenza del pagamento e fino alla data di consegna al concessionario dei ruoli nei quali tali imposte sono iscritte, gli interessi al tasso del 2,75 (1) per cento annuo.",
        "",
        "Ai sensi dell'art. 20, D.Lg. 26 febbraio 1999, n. 46, la presente disposizione si applica esclusivamente alle entrate tributarie dello Stato.",
        "Ai sensi dell'art. 19, D.Lg. 26 febbraio 1999, n. 46, le disposizioni di cui al presente articolo si applicano alle sole imposte sui redditi.",
        "",
        "(1) Il tasso d'interesse indicato è stato stabilito ai sensi dell'art. 3, d.m. 27 giugno 2003.",
        nullptr},
    // 12
    {
        "D.P.R. 29 settembre 1973, n. 602",
        "(G.U., 16 ottobre 1973, n. 268, suppl. ord.).",
        "",
        "Art. 21.",
        "Interessi per dilazione di pagamento modificato dall 'art. 9, d.lg. 26 febbraio 1999, n. 46.",
        "",
        "Sulle somme il cui pagamento è stato rateizzato o sospeso ai sensi dell'art. 19, comma 1, si applicano gli interessi al tasso del quattro per cento annuo (1).",
        "L'ammontare degli interessi dovuto è determinato nel provvedimento con il quale viene accordata la prolungata rateazione dell'imposta ed è riscosso unitamente all'imposta alle scadenze stabilite.",
        "I privilegi generali e speciali che assistono le imposte sui redditi sono estesi a tutto il periodo per il quale la rateazione è prolungata e riguardano anche gli interessi previsti dall'art. 20 e dal presente articolo.",
        "",
        "(1) Il tasso d'interesse è stato così ridotto ai sensi dell'art. 4, d.m. 27 giugno 2003.",
        nullptr},
    // 13
    {
        "D.P.R. 29 settembre 1973, n. 602",
        "(G.U., 16 ottobre 1973, n. 268, suppl. ord.).",
        "",
        "Art. 30. Interessi di mora.",
        "Articolo così sostituito dall'art. 14, d.lg. 26 febbraio 1999, n. 46.",
        "",
        "Decorso inutilmente il termine previsto dall'art. 25, comma 2, sulle somme iscritte a ruolo si applicano, a partire dalla data della notifica della cartella e fino alla data del pagamento, gli interessi di mora al tasso determinato annualmente con decreto del Ministero delle finanze con riguardo alla media dei tassi bancari attivi.",
        "",
        "(2) Ai sensi dell'art. 22, d.lg. 26 febbraio 1999, n. 46, i decreti di cui al presente comma sono adottati anche con riferimento alle entrate diverse dalle imposte sui redditi.",
        "",
        "cfr. art. 27, d.lg. 26 febbraio 1999, n. 46, che si riporta: \"Accessori dei crediti previdenziali\".",
        nullptr},
};

} // namespace

// Builds the whole list anew at each call from the constant table, so the caller owns its copy and
// can change it without affecting later calls. The position in the list equals the row number in
// kRighe, which is why a kind without a note still needs its row: row 8 holds just the terminator
// and yields an empty string at index 8, keeping the notes of kinds 9 to 13 in their places.
QStringList NormativaTassi()
{
    QStringList note;
    // The number of rows comes from the initializer, so a row added at the end of the table is
    // picked up here without changing a count. The reference binds to the row in place; its 23
    // slots are not all text, and the inner loop has to find where the lines stop.
    for (const auto &righe : kRighe) {
        // Must be a new list for each row. Declared outside the loop, it would carry the lines of
        // the earlier kinds into every later note.
        QStringList testo;
        // The test is on the pointer, not on the text, so an empty literal goes on and adds a
        // blank line, while the null pointer stops. Nothing else bounds i: row 9 stops at i = 22,
        // the last slot of the row, and row 8 stops at once with no lines. The literals hold
        // accented letters and signs such as "è" and "°", which take several bytes each; fromUtf8
        // reads them correctly provided the source is saved and compiled with UTF-8 literals.
        for (int i = 0; righe[i]; ++i)
            testo << QString::fromUtf8(righe[i]);
        // The separator goes between lines and not after the last one: the 8 entries of row 0 give
        // 7 line breaks, and its empty entries appear as two breaks in a row, that is, a blank
        // line. A row without lines joins to an empty string and is still appended, which keeps
        // the positions aligned. The literals contain no line breaks of their own, so the long
        // paragraphs stay on one line each.
        note << testo.join(QStringLiteral("\r\n"));
    }
    // One slot more than filled, the last one empty, like every name table.
    note << QString();
    // With the 14 rows of the table the list has 15 entries: the notes at 0 to 13 and the empty
    // one at 14. Its size is therefore one more than the number of kinds, so code that counts
    // kinds by it has to subtract one. An empty string does not mark the end either, since index 8
    // is empty too.
    return note;
}
