/*
 * Builds the header controls in one uniform way and gives the window's sources one shared set of
 * pointers to them. The factories name each control so that findChild can reach it, and they
 * return it without a parent. A choice list stores its choices as numbers counted from 1, which
 * the select and read helpers below rely on. The struct completes the type that the window's class
 * only declares, so a source that touches a control needs this header and not just the class's.
 */
#pragma once

// The header fields of the prescription window and its controls, shared by its sources.

#include "prescription/forms/FRecete.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace ReceteAlanlari {

// The line grid's fields, in order.
enum TSatirAlani {
    fTransientId, fId, fStokId, fBarkod, fUrunAdi, fMiktar, fBrutFiyat, fKurumFiyat, fFiyatFarki, fPeriyotSayisi,
    // fAlanSayisi must stay last: counting starts at 0, so with fTutar at 16 it is 17, the number
    // of real fields. A new field goes before it.
    fPeriyot, fKullanimMiktar, fKullanimDozu, fMajKullanimDozu, fKendisiMuadil, fRaporluIlac, fTutar, fAlanSayisi
};

inline TNorvik_cxCurrencyEdit *tutarAlani(const char *aName, bool aReadOnly)
{
    auto *e = new TNorvik_cxCurrencyEdit;
    e->setObjectName(QString::fromLatin1(aName));
    e->SetDecimalPlaces(2);
    // Editable amounts cannot go below 0, while calculated ones may be negative. The range is set
    // once here: a later setReadOnly, as in CetasKilidi, does not widen it.
    e->SetRange(aReadOnly ? -999999999 : 0, 999999999);
    e->setReadOnly(aReadOnly);
    return e;
}

inline double deger(const TNorvik_cxCurrencyEdit *e) { return e->Value().toDouble(); }

inline QLineEdit *metinAlani(const char *aName, int aMax = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(aName));
    // With 0 the field keeps Qt's own length limit; passing 0 on to setMaxLength would let nothing
    // be typed.
    if (aMax > 0)
        e->setMaxLength(aMax);
    return e;
}

inline QComboBox *secimListesi(const char *aName, const QStringList &aItems)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(aName));
    // The data is the position plus 1, so the third text carries 3. Inserting or reordering texts
    // therefore changes the number that belongs to a choice.
    for (int i = 0; i < aItems.size(); ++i)
        c->addItem(aItems.at(i), i + 1);
    // A long choice ("Geçici Koruma Kanunu ...") drops down whole; the box
    // itself leaves the header's room to the dates and names.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(14);
    return c;
}

// Selects by stored number, not by position. A number the list lacks falls back to the first
// choice: 9 in a list of three gives findData -1, index 0, and secim then reads 1.
inline void secimYap(QComboBox *c, int aDeger)
{
    const int i = c->findData(aDeger);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

// Gives 0 when nothing is selected, a number that no item of secimListesi carries.
inline int secim(const QComboBox *c) { return c->currentData().toInt(); }

} // namespace ReceteAlanlari

// The window's controls.
struct TFRecete::Ui {
    // The struct only points at the controls; destroying it deletes none of them. Each pointer is
    // null until its control has been built.
    TNorvik_cxSearchButtonEdit *sbeHastaID = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKurumKartID = nullptr;
    TNorvik_cxSearchButtonEdit *sbeDoktorID = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKullanici = nullptr;
    QLineEdit *edtTCNo = nullptr;
    QLineEdit *edtHastaTelefon = nullptr;
    TNorvik_cxDateEdit *dedRecTarihi = nullptr;
    TNorvik_cxDateEdit *dedAlisTarihi = nullptr;
    TNorvik_cxDateEdit *dedRapBasTarih = nullptr;
    TNorvik_cxDateEdit *dedRapBitTarih = nullptr;
    QLineEdit *edtIslemNo = nullptr;
    QLineEdit *edtEReceteNo = nullptr;
    QLineEdit *edtProtokolNo = nullptr;
    QLineEdit *edtKontrolNo = nullptr;
    QLineEdit *edtSeriNo = nullptr;
    QComboBox *cbxTeslimAlan = nullptr;
    QLineEdit *edtTeslimNo = nullptr;
    QLineEdit *edtTeslimAdSoyad = nullptr;
    QComboBox *cbxReceteTuru = nullptr;
    QComboBox *cbxReceteAltTuru = nullptr;
    QComboBox *cbxHastaTipi = nullptr;
    QComboBox *cbxKapsamTuru = nullptr;
    QCheckBox *chkYDisiSigortali = nullptr;
    // The countries, by their text; enabled only while "Yurtdışı Sigortalı" is ticked.
    QComboBox *lcbUlke = nullptr;
    QLabel *lblUlke = nullptr;
    QComboBox *cbxTarifEtiketDili = nullptr;
    QLineEdit *edtTesisKodu = nullptr;
    QCheckBox *chkSiraliDagitim = nullptr;
    QLineEdit *edtTeshis = nullptr;
    QLineEdit *edtKanamaYeri = nullptr;
    QLineEdit *edtSicilNo = nullptr;
    // Box and label belong together by index, 0 to 2.
    QLineEdit *edtSutunIzah[3] = {};
    QLabel *lblSutunIzah[3] = {};
    QLabel *lblProtokol = nullptr;
    QLabel *lblIslemNo = nullptr;
    // This tick alone drives CetasKilidi; CetasModu also wants the pharmacy's Cetas parameter.
    QCheckBox *chkCetasRecetesi = nullptr;
    QCheckBox *chkDevamRecetesi = nullptr;
    QLineEdit *edtBarkod = nullptr;
    QLabel *lblStokMevcudu = nullptr;
    TNorvik_cxCurrencyEdit *cedRecKatElden = nullptr;
    TNorvik_cxCurrencyEdit *cedRecKatMaas = nullptr;
    TNorvik_cxCurrencyEdit *cedMuayneKatElden = nullptr;
    TNorvik_cxCurrencyEdit *cedMuayneKatMaas = nullptr;
    TNorvik_cxCurrencyEdit *cedEczIndirimTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedIlacKatPayi = nullptr;
    TNorvik_cxCurrencyEdit *cedFiyatFarki = nullptr;
    TNorvik_cxCurrencyEdit *cedToplamTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedOdenecekTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedReceteIskontoTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedReceteOdenecekTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedOdenecekGecmisBorc = nullptr;
    TNorvik_cxCurrencyEdit *cedNakitTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiylaTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedVeresiyeTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedHastaninOdeyecegiTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedGuncelBorc = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiKomisyon = nullptr;
    QCheckBox *chkGuncelBorcOdensin = nullptr;
    QCheckBox *chkHKPHastadan = nullptr;
    QLineEdit *edtBorcDekontAciklama = nullptr;
    QComboBox *cbxKrediKartiPos = nullptr;
    QSpinBox *sedKrediKartiTaksit = nullptr;
    TKrediKartiGrubu *gbxKrediKarti = nullptr;
    TDovizGrubu *gbxDoviz = nullptr;
    QPushButton *btnKrediTaksit = nullptr;
    QLabel *lblIts = nullptr;
    QLabel *lblSgk = nullptr;
    QWidget *gbxTahsilat = nullptr;
    QAction *btnTahsilat = nullptr;
    QMenu *mnuReceteArkasi = nullptr;
};
