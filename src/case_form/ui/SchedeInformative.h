#pragma once

// The two information sheets of an implied-rate case: how the legal data and the payments of
// such a case are entered, since no rate is typed and the program finds it. A short document in
// the HTML label, a check box that turns the sheet off for every user of the archive (written at
// once), a help button that opens the manual's topic and closes the sheet, and a continue button.
// The two buttons are the only way out: no close box, Esc does nothing.

#include "case_form/PianoSchede.h"

#include "foundation/Globali.h"

#include <QDialog>

class HTMLLabel;
class QCheckBox;
class QPushButton;

namespace case_form {

// The sheet's document, its caption, its preference column and its manual topic.
QString DocumentoSchedaInformativa(SchedaInformativa scheda);
QString CaptionSchedaInformativa(SchedaInformativa scheda);
QString PreferenzaSchedaInformativa(SchedaInformativa scheda); // "InfoInsDatiGiuridiciUsura" ...
int ArgomentoSchedaInformativa(SchedaInformativa scheda);      // 2287, 2288

class SchedaInformativaUsura : public QDialog
{
    Q_OBJECT
public:
    SchedaInformativaUsura(const StatoGlobale &g, SchedaInformativa scheda, QWidget *parent = nullptr);

    HTMLLabel *HTMLLabel1 = nullptr;
    QCheckBox *chkNonVisualizzare = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdProsegui = nullptr;

    // Esc and the desktop's close request do nothing: the two buttons are the way out.
    void reject() override {}

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void chkNonVisualizzare_Click();
    void chiudi();

    const StatoGlobale &m_g;
    SchedaInformativa m_scheda;
    bool m_chiusa = false;
};

// Shown modally and dropped.
void MostraSchedaInformativa(const StatoGlobale &g, SchedaInformativa scheda, QWidget *parent);

} // namespace case_form
