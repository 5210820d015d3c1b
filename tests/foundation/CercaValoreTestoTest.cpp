#include "foundation/FunzioniDatabase.h"

#include <gtest/gtest.h>

// A text key is found whatever the case of its letters, accented ones included, as the
// operation categories are looked up by the name the user picked.
TEST(CercaValore, TextKeyIgnoresCaseAccentedLettersIncluded)
{
    db::Database d = db::Database::openMemory();
    d.execScript("CREATE TABLE CategorieOperazioni (IDCategoriaOperazione LONG PRIMARY KEY, "
                 "CategoriaOperazione TEXT(100));");
    d.exec("INSERT INTO CategorieOperazioni VALUES (1, 'Aperture di credito'), (2, 'Leasing: attività')");
    EXPECT_EQ(CercaValore(d, "CategorieOperazioni", "IDCategoriaOperazione", "CategoriaOperazione",
                          QString::fromUtf8("LEASING: ATTIVITÀ")),
              QVariant(2));
    EXPECT_EQ(CercaValore(d, "CategorieOperazioni", "IDCategoriaOperazione", "CategoriaOperazione",
                          QString("aperture di credito")),
              QVariant(1));
    EXPECT_EQ(CercaValore(d, "CategorieOperazioni", "IDCategoriaOperazione", "CategoriaOperazione",
                          QString("Leasing: attivita")),
              kValoreErrore);
    // Several keys: the text piece compares the same way.
    EXPECT_EQ(CercaValore(d, "CategorieOperazioni", "CategoriaOperazione", "IDCategoriaOperazione;CategoriaOperazione",
                          QString::fromUtf8("2;leasing: attività")),
              QString::fromUtf8("Leasing: attività"));
}
