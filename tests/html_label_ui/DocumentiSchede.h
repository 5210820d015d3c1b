/*
 * Builds three HTML texts as strings, with no state and no input, for the hand-run window and the
 * label's tests alike. Two are fixed literals; the third is put together from a literal, a loop of
 * filler lines and a closing piece. The tests count bullets, look for single bold words and follow
 * named anchors in these texts, so a change of wording or markup here can change what they expect.
 */
#pragma once

// The two information sheets of an implied-rate case, as the case window shows them in its
// HTMLLabel (paragraphs, bold runs, line breaks and one bulleted list), and a richer page that
// tries every part of the subset. The test host shows all three.

#include <QString>

namespace schede {

// Inline because more than one source file includes this header; without it each would define the
// function again and the link would fail. The test looks in this text for bold words such as
// "ricavare", "N.B." and "tasso", and for three bullets.
inline QString DocumentoDatiGiuridici()
{
    // The pieces join into one literal that the compiler turns into UTF-16, so the accented
    // letters come out right only while the file's encoding is the one the compiler reads. The
    // list has its heading inside the ul before the first li, and its items are not closed: each
    // new li has to end the one before.
    return QStringLiteral(
        "<html><body>"
        "Questa sezione del programma consente di <b>ricavare</b> il tasso di interesse (di \"usura\") "
        "effettivamente applicato, quando non è espressamente indicato.<br>"
        "È sufficiente conoscere il capitale prestato, anche in date diverse, e i pagamenti effettuati, "
        "oppure soltanto quelli pretesi o promessi.<br>"
        "<ul>Il calcolo si svolge in due fasi:"
        "<li>1) in questa prima scheda l'utente inserisce <b>il capitale iniziale</b>, "
        "<b>la data dell'erogazione</b> e <b>la data \"finale\"</b> alla quale si vuole portare il "
        "conteggio. Non servono altri dati."
        "<li>2) nella seconda scheda l'utente inserisce i <b>pagamenti</b> effettuati e/o gli "
        "<b>importi ancora pretesi in restituzione</b> dal creditore per estinguere il debito, con "
        "le relative date;"
        "<li>2-bis) nella seconda scheda l'utente può inserire anche <b>nuovi \"capitali\"</b> "
        "erogati in date successive alla prima."
        "</ul>"
        "<p><b>N.B.</b>: L'utente <b>non può inserire il tasso</b>, proprio in quanto "
        "il tasso non è conosciuto e costituisce il risultato a cui si vuole arrivare.</p>"
        "A questo punto è sufficiente <b>premere il pulsante (di colore giallo)</b> e il programma "
        "esegue in pochi istanti migliaia di calcoli per trovare il <b>tasso annuale di interesse "
        "praticato</b>; si potrà così verificare se tale tasso rientra nel \"tasso soglia\" della "
        "legge antiusura.<br>"
        "I conteggi dettagliati e i prospetti si potranno visualizzare e stampare nelle schede seguenti."
        "</body></html>");
}

// Unlike the first sheet, this one closes its list items, and the third holds a line break with
// more text after it. That text continues the item and must not get a bullet of its own: the test
// still expects three. The sheet has to fit whole in 516 x 467 pixels at Arial 10.
inline QString DocumentoPagamenti()
{
    return QStringLiteral(
        "<html><body>"
        "In questa scheda l'utente deve inserire <b>tutti i pagamenti</b> che il debitore "
        "<b>ha effettuato</b>, con le relative date, <b>ed anche</b> i pagamenti che il debitore "
        "dovrebbe effettuare in futuro secondo la pretesa del creditore.<br>"
        "L'utente può inserire anche <b>nuove somme mutuate</b> in date successive, che si "
        "aggiungono al capitale iniziale.<br>"
        "Non vi è limite alla quantità di movimenti contabili da inserire.<br>"
        "<ul>Per ciascun movimento contabile l'utente deve inserire:"
        "<li>1) LA DATA</li>"
        "<li>2) L'IMPORTO</li>"
        "<li>3) se si tratta di PAGAMENTO o NUOVO CAPITALE AGGIUNTO<br>"
        "Nei procedimenti giudiziari i dati di ciascun movimento sono quelli risultanti dagli atti "
        "di causa o dagli accertamenti bancari.</li>"
        "</ul>"
        "<p>Talvolta la vittima dell'usura non ha terminato di pagare (ad esempio dopo la denuncia "
        "e il sequestro delle cambiali in scadenza): per ricavare il tasso anche con rate non "
        "pagate si inserisce la somma che l'usuraio pretendeva ancora o che gli era stata promessa "
        "come se fosse un pagamento, alla data in cui si sarebbe dovuta pagare; l'edizione per "
        "l'usura accetta anche date future.</p>"
        "<p>Quando l'utente ha terminato l'inserimento di tali dati contabili "
        "deve premere un apposito pulsante giallo posto nella parte "
        "inferiore della scheda.</p>"
        "</body></html>");
}

// Every part of the subset: headings, fonts and colours, rules, lists, a quote, centred text,
// pictures (the host's LoadImage gives "logo" and "tile"), tables, links and a long tail to scroll.
inline QString DocumentoRicco()
{
    // Attribute values come bare, in single quotes and in double quotes, so each form of quoting
    // is tried. The last table row spans two of the three columns, which keeps its total under the
    // interest figures: 12,50 + 31,25 = 43,75. The "#fondo" link and the "fondo" anchor at the end
    // are a pair that an in-page test looks up by these exact names.
    QString s = QStringLiteral(
        "<html><head><title>Prova &amp; controllo</title></head>"
        "<body bgcolor=white text=#202020 link=navy>"
        "<a name=cima></a><h1>Titolo principale</h1>"
        "<p>Un paragrafo con <b>grassetto</b>, <i>corsivo</i>, <u>sottolineato</u> e "
        "<font color=red face='Times New Roman, serif' size=+1>un carattere diverso</font>; "
        "poi <big>più grande</big> e <small>più piccolo</small> testo.</p>"
        "<h3>Elenchi</h3>"
        "<ul><li>prima voce<li>seconda voce, abbastanza lunga da andare a capo nella larghezza "
        "della finestra di prova<li>terza voce</ul>"
        "<ol><li>uno<li>due<li>tre</ol>"
        "<hr>"
        "<blockquote>Una citazione rientrata, che occupa più di una riga quando la finestra "
        "non è molto larga.</blockquote>"
        "<center>Testo centrato<br><img src=logo alt=Logo border=1></center>"
        "<p>Immagine mancante: <img src=nessuna alt=Mancante> e poi il testo prosegue.</p>"
        "<table width=90% border=1 cellpadding=3 align=center>"
        "<tr><th>Data</th><th>Importo</th><th align=right>Interessi</th></tr>"
        "<tr><td>01-01-2020</td><td>1.000,00</td><td align=right>12,50</td></tr>"
        "<tr><td>01-07-2020</td><td>2.500,00</td><td align=right>31,25</td></tr>"
        "<tr><td colspan=2 align=center>Totale</td><td align=right>43,75</td></tr>"
        "</table>"
        "<p>Collegamenti: <a href=\"http://example.invalid/\" title=\"Un sito &lt;esterno&gt;\">sito esterno</a>, "
        "<a href=\"VB:Apri(1,'due')\">operazione della finestra</a>, <a href=#fondo>vai in fondo</a>.</p>");
    for (int i = 1; i <= 30; ++i)
        s += QStringLiteral("<br>Riga di riempimento numero %1 per provare lo scorrimento.").arg(i);
    // The anchor has a name and no target, so it is a place to jump to and not a link. Being so
    // near the end, it may not be able to reach the top of the view; the jump then stops at the
    // bar's maximum.
    s += QStringLiteral("<p><a name=fondo></a><b>Fondo della pagina.</b> <a href=#cima>Torna su</a></p>"
                        "</body></html>");
    return s;
}

} // namespace schede
