#pragma once

// The header fields of the prescription window, shared by its two sources.

#include "ui/Norvik_cxCurrencyEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace ReceteAlanlari {

// The line grid's fields, in order.
enum TSatirAlani {
    fTransientId, fId, fStokId, fBarkod, fUrunAdi, fMiktar, fBrutFiyat, fKurumFiyat, fFiyatFarki, fPeriyotSayisi,
    fPeriyot, fKullanimMiktar, fKullanimDozu, fMajKullanimDozu, fKendisiMuadil, fRaporluIlac, fTutar, fAlanSayisi
};

inline TNorvik_cxCurrencyEdit *tutarAlani(const char *aName, bool aReadOnly)
{
    auto *e = new TNorvik_cxCurrencyEdit;
    e->setObjectName(QString::fromLatin1(aName));
    e->SetDecimalPlaces(2);
    e->SetRange(aReadOnly ? -999999999 : 0, 999999999);
    e->setReadOnly(aReadOnly);
    return e;
}

inline double deger(const TNorvik_cxCurrencyEdit *e) { return e->Value().toDouble(); }

inline QLineEdit *metinAlani(const char *aName, int aMax = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(aName));
    if (aMax > 0)
        e->setMaxLength(aMax);
    return e;
}

inline QComboBox *secimListesi(const char *aName, const QStringList &aItems)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(aName));
    for (int i = 0; i < aItems.size(); ++i)
        c->addItem(aItems.at(i), i + 1);
    // A long choice ("Geçici Koruma Kanunu ...") drops down whole; the box
    // itself leaves the header's room to the dates and names.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(14);
    return c;
}

inline void secimYap(QComboBox *c, int aDeger)
{
    const int i = c->findData(aDeger);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

inline int secim(const QComboBox *c) { return c->currentData().toInt(); }

} // namespace ReceteAlanlari
