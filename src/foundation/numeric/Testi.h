#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Text pieces, searches and option groups shared by every window. None keeps state.
namespace num {

// `EstraiCampo`: the n-th piece (from 1) of a text cut at every separator, two separators in a
// row enclosing an empty piece. A text without the separator comes back whole whatever n is;
// n below 1 gives ""; past the last piece, the last piece comes back ("a/b/c", 5 -> "c").
// An empty separator counts as one the text does not contain.
QString EstraiCampo(const QString &text, const QString &separator, int n);

// `ContaCarattere`: occurrences of a one-character text; a longer or empty one matches nothing.
int ContaCarattere(const QString &text, const QString &character);

// `SostituisciCarattere`: every occurrence of a one-character text replaced by the replacement
// (which may be longer or empty); without replacement the character is removed.
QString SostituisciCarattere(const QString &text, const QString &character,
                             const QString &replacement = QString());

// `RiempiASinistra`: the text without blanks at either end, right-aligned in width characters
// by repeating the first character of fill on its left; a longer text is cut to its first
// width characters. The case key `Chiave` is built with it ("12" -> "0000012" with 7, "0").
// An empty fill pads nothing; a width below 1 gives "".
QString RiempiASinistra(const QString &text, int width, const QString &fill);
QString RiempiASinistra(qint64 number, int width, const QString &fill);

// `CercaInElenco`: index of the first item that begins with the text, or -1. Unless
// caseSensitive, both are upper-cased first (accented letters included). The empty text
// matches the first item.
int CercaInElenco(const QStringList &items, const QString &text, bool caseSensitive = false);

// `PosizioneInVettore`: index of the first element exactly equal to the text, or -1.
int PosizioneInVettore(const QString &text, const QStringList &elements);

// `OpzioneSelezionata`: index of the first selected option of a group, or the number of
// options when none is selected.
int OpzioneSelezionata(const QList<bool> &selected);

} // namespace num
