#pragma once

// "Aggiornamento indice ISTAT - " + the series' title: the twelve monthly values of one year of
// one series, a child of the main window bound to its series. Years up to 2000 are read-only
// (the sliding scale takes only 1947 to 1997);
// "&Registra" writes the year shown (adding its row when the series lacks it) and closes.

#include "foundation/Globali.h"
#include "rate_tables/IndiciIstat.h"

#include "rate_tables/ui/FinestraTabella.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace rate_tables {

class CampoNumero;

class AggIndiciISTAT : public FinestraTabella
{
    Q_OBJECT
public:
    // Throws Errore for a series outside 0 to 6.
    AggIndiciISTAT(StatoGlobale &g, int intIndice, QWidget *parent = nullptr,
                   int annoCorrente = QDate::currentDate().year());

    int intIndice() const { return m_serie.intIndice; }
    const SerieIndici &serie() const { return m_serie; }

    QComboBox *cboAnno;
    QLabel *lblMese[12];
    CampoNumero *txtMese[12];
    QPushButton *cmdMenu[3] = {}; // 0 "&Registra", 2 "C&hiudi"; there is no 1
    QLabel *StatusBar;

    // The year chosen in the list; 0 when there is none.
    int annoScelto() const;
    void ScegliAnno();
    void Registra();

private:
    StatoGlobale &m_g;
    SerieIndici m_serie;
};

} // namespace rate_tables
