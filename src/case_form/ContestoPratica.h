#pragma once

// The movements grid's view of the open case, taken from the wizard's records.

#include "case_form/ContestoGriglia.h"

#include "case_entry/IngressiPannelli.h"
#include "case_entry/MembriPratica.h"

namespace case_form {

// From the case window's members and answer controls. The applied-rate captions are those the
// payments tab shows ("Legale", "Convenzionale libero", ...), worked out by the tab switch.
ContestoGriglia ContestoDaPratica(const case_entry::MembriPratica &membri, const case_entry::IngressiPannelli &ingressi,
                                  bool bCalcoloTassoUsura, const QString &strSimboloEuro,
                                  const QString &lblTassoApplicato, const QString &lblTassoApplicato_Deb);

} // namespace case_form
