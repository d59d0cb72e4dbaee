/*
 * Asks how to fetch invoices from one wholesaler and keeps the login details for it. The
 * constructor turns the wholesaler into a few flags, shows or hides the controls by them, and then
 * loads the stored settings. FaturalariAl checks the input, writes the settings back and leaves
 * the kind of fetch in FiltreAlisTipi before closing with Ok. It does not fetch anything itself:
 * the choices stay in the form's fields for the code that opened it.
 */
#include "wholesaler/forms/FEFaturaFiltre.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "ui/FormResult.h"
#include "wholesaler/EFaturaDownloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool icinde(TCalisilacakEczaDepo d, std::initializer_list<TCalisilacakEczaDepo> l)
{
    return std::find(l.begin(), l.end(), d) != l.end();
}

template <class E>
void depoListesi(QComboBox *c, int aSon)
{
    for (int i = 1; i <= aSon; ++i)
        c->addItem(EnumCaption(E(i)), i);
}

} // namespace

TFEFaturaFiltre::TFEFaturaFiltre(TCalisilacakEczaDepo aDepo, QWidget *aOwner) : TFRepoForm(aOwner), calisDepo(aDepo)
{
    setWindowTitle(EnumCaption(aDepo));
    auto *kok = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    kok->addLayout(form);
    edtKullaniciAdi = new QLineEdit(this);
    edtKullaniciSifresi = new QLineEdit(this);
    edtKullaniciSifresi->setEchoMode(QLineEdit::Password);
    edtEczaneKodu = new QLineEdit(this);
    auto *lblEczaneKodu = new QLabel(aDepo == cedMeltemEcza ? QStringLiteral("Onay Kodu") : QStringLiteral("Eczane Kodu"), this);
    form->addRow(QStringLiteral("Kullanıcı Adı"), edtKullaniciAdi);
    form->addRow(QStringLiteral("Şifresi"), edtKullaniciSifresi);
    form->addRow(lblEczaneKodu, edtEczaneKodu);
    chkSifreGoster = new QCheckBox(QStringLiteral("Şifreyi Göster"), this);
    btnDuzelt = new QPushButton(QStringLiteral("Düzelt"), this);
    auto *satir = new QHBoxLayout;
    satir->addWidget(chkSifreGoster);
    satir->addWidget(btnDuzelt);
    form->addRow(satir);
    // The login fields are locked against accidental edits until "Düzelt" is pressed. Being
    // disabled does not stop the constructor from filling them or FaturalariAl from saving them.
    for (QLineEdit *e : {edtKullaniciAdi, edtKullaniciSifresi, edtEczaneKodu})
        e->setEnabled(false);
    connect(btnDuzelt, &QPushButton::clicked, this, [this] {
        for (QLineEdit *e : {edtKullaniciAdi, edtKullaniciSifresi, edtEczaneKodu})
            e->setEnabled(true);
    });
    connect(chkSifreGoster, &QCheckBox::toggled, this, [this](bool aAcik) {
        edtKullaniciSifresi->setEchoMode(aAcik ? QLineEdit::Normal : QLineEdit::Password);
    });

    // The three radio buttons share this form as parent, so Qt treats them as one exclusive group
    // although they sit in different layouts.
    rbFatNo = new QRadioButton(QStringLiteral("Fatura / Takip No"), this);
    edtFatNo = new QLineEdit(this);
    rbTarih = new QRadioButton(QStringLiteral("Tarih Aralığı"), this);
    lblTarih = new QLabel(QStringLiteral("Tarih Aralığı"), this);
    dtBaslangic = new QDateEdit(QDate::currentDate(), this);
    dtBitis = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {dtBaslangic, dtBitis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    rbDosya = new QRadioButton(QStringLiteral("XML Olarak Al"), this);
    edtDosyaYolu = new QLineEdit(this);
    auto *lblDosya = new QLabel(QStringLiteral("Kaydedilecek Dizin"), this);
    auto *lblTakip = new QLabel(QStringLiteral("Takip No"), this);
    cbxDepo = new QComboBox(this);
    auto *lblDepo = new QLabel(QStringLiteral("Çalışılacak Depo"), this);
    chkIadeUbl = new QCheckBox(QStringLiteral("Onaylanmış İadeleri Al"), this);
    chkHedefV2 = new QCheckBox(QStringLiteral("Faturaları Alliance-Healthcare V2 Sisteminden Al"), this);
    auto *g = new QGridLayout;
    kok->addLayout(g);
    auto *no = new QHBoxLayout;
    no->addWidget(rbFatNo);
    no->addWidget(lblTakip);
    g->addLayout(no, 0, 0);
    g->addWidget(edtFatNo, 0, 1);
    auto *tarih = new QHBoxLayout;
    tarih->addWidget(dtBaslangic);
    tarih->addWidget(dtBitis);
    auto *tarihBasi = new QHBoxLayout;
    tarihBasi->addWidget(rbTarih);
    tarihBasi->addWidget(lblTarih);
    g->addLayout(tarihBasi, 1, 0);
    g->addLayout(tarih, 1, 1);
    auto *dosya = new QHBoxLayout;
    dosya->addWidget(rbDosya);
    dosya->addWidget(lblDosya);
    g->addLayout(dosya, 2, 0);
    g->addWidget(edtDosyaYolu, 2, 1);
    g->addWidget(lblDepo, 3, 0);
    g->addWidget(cbxDepo, 3, 1);
    g->addWidget(chkIadeUbl, 4, 0, 1, 2);
    g->addWidget(chkHedefV2, 5, 0, 1, 2);
    auto *dugmeler = new QHBoxLayout;
    btnAl = new QPushButton(QStringLiteral("Faturaları Al"), this);
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugmeler->addStretch();
    dugmeler->addWidget(btnAl);
    dugmeler->addWidget(btnVazgec);
    kok->addLayout(dugmeler);

    // The controls each wholesaler's service needs.
    const auto d = aDepo;
    // These defaults stand for a wholesaler named in no branch below: code field, number, date
    // range and directory are all offered. tarihSecim shows the date range as a radio choice,
    // while tarihSabit shows it under a plain label as the only way to fetch. Each branch lists
    // only what differs.
    bool kodVar = true, noSecim = true, tarihSecim = true, tarihSabit = false, dosyaVar = true, depoVar = false;
    lblTakip->hide();
    lblDosya->hide();
    if (icinde(d, {cedAllianceHealthcare, cedAlsatEcza, cedDoganlarEcza, cedAfyonSifaEcza, cedAnkapharmaEcza})) {
        // Leaves the code field and the dates under their label: cedAllianceHealthcare, for one,
        // gets no radio button at all.
        noSecim = false, tarihSecim = false, tarihSabit = true, dosyaVar = false;
    } else if (icinde(d, {cedSaglikEcza, cedOksijenEcza, cedBeyhekimEcza, cedYediTepeEcza, cedIdealEcza, cedOzunteks})) {
        noSecim = false;
    } else if (d == cedIzmirEczaKoop) {
        kodVar = false;
    } else if (icinde(d, {cedIstanbulEczaKoop, cedBursaEczaKoop, cedCinarEcza, cedLokmanEcza, cedAsyaEcza,
                          cedDempaEcza, cedBirlikEcza, cedEminEcza, cedDundarEcza, cedDamlaEcza, cedMustafaBaharEcza,
                          cedGurcanEcza, cedOrjinEcza, cedVelicEcza, cedAnakentEcza, cedUpronEcza, cedYeniGalenosEcza,
                          cedYeniYasetEcza, cedAvantajEcza, cedPharmedicaEcza, cedAnadoluEcza, cedGempaItriyat,
                          cedGuneyEczaYeni, cedSancakEcza, cedSentezEcza, cedDoraEcza, cedAkinciEcza, cedAkvitaEcza})) {
        kodVar = false, noSecim = false;
    } else if (d == cedGalenosEcza) {
        // This wholesaler uses the number and the directory together, so plain labels take the
        // place of both radio buttons. The date range is not offered.
        kodVar = false, tarihSecim = false, depoVar = true;
        rbFatNo->hide();
        lblTakip->show();
        rbDosya->hide();
        lblDosya->show();
        depoListesi<TGalenosEczaDepo>(cbxDepo, 5);
    } else if (icinde(d, {cedDilekEcza, cedHasekiEcza, cedGuneyEcza, cedGekSepeti, cedAnadoluItriyat})) {
        kodVar = false, noSecim = false, tarihSecim = false, tarihSabit = true, dosyaVar = false;
    } else if (d == cedNevzatEcza) {
        depoVar = true;
        depoListesi<TNevzatEczaDepo>(cbxDepo, 6);
    } else if (d == cedYusufpasaEcza) {
        kodVar = false, noSecim = false, dosyaVar = false, depoVar = true;
        depoListesi<TYusufPasaDepo>(cbxDepo, 4);
    } else if (d == cedOptikSaglik) {
        noSecim = false, dosyaVar = false;
    } else if (icinde(d, {cedDirilisEcza, cedYeniDogan})) {
        kodVar = false, noSecim = false;
    }
    lblEczaneKodu->setVisible(kodVar);
    edtEczaneKodu->setVisible(kodVar);
    if (d != cedGalenosEcza) {
        rbFatNo->setVisible(noSecim);
        edtFatNo->setVisible(noSecim);
    }
    rbTarih->setVisible(tarihSecim);
    lblTarih->setVisible(tarihSabit);
    dtBaslangic->setVisible(tarihSecim || tarihSabit);
    dtBitis->setVisible(tarihSecim || tarihSabit);
    if (d != cedGalenosEcza)
        rbDosya->setVisible(dosyaVar);
    edtDosyaYolu->setVisible(dosyaVar || d == cedGalenosEcza);
    lblDepo->setVisible(depoVar);
    cbxDepo->setVisible(depoVar);
    chkHedefV2->setVisible(d == cedAllianceHealthcare);
    chkIadeUbl->setVisible(icinde(d, {cedSelcukEcza, cedNevzatEcza, cedAfyonEcza, cedDengeEcza}));
    // Picks the first way on offer, in the order date, number, file. Where only the labelled dates
    // exist, no button is checked and FaturalariAl decides by the label instead.
    if (tarihSecim)
        rbTarih->setChecked(true);
    else if (noSecim && d != cedGalenosEcza)
        rbFatNo->setChecked(true);
    else if (dosyaVar)
        rbDosya->setChecked(true);
    const auto etkin = [this] {
        // The radio button of cedGalenosEcza is hidden and never checked here, so its number field
        // is kept enabled by name.
        edtFatNo->setEnabled(rbFatNo->isChecked() || calisDepo == cedGalenosEcza);
        dtBaslangic->setEnabled(rbTarih->isChecked() || lblTarih->isVisible());
        // Taking approved returns switches the end date off, while the start date does not depend
        // on that box.
        dtBitis->setEnabled((rbTarih->isChecked() || lblTarih->isVisible()) && !chkIadeUbl->isChecked());
    };
    for (QRadioButton *r : {rbFatNo, rbTarih, rbDosya})
        connect(r, &QRadioButton::toggled, this, etkin);
    connect(chkIadeUbl, &QCheckBox::toggled, this, etkin);
    // Run once by hand, because the initial setChecked calls came before the connections.
    etkin();

    // The wholesaler's credentials, or an empty item for a first fetch.
    TEczaneParametreleriService service;
    std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
    // item is null both when no settings were loaded and when they hold nothing for this
    // wholesaler; the fields then stay empty. It points into p, so p has to outlive this block.
    if (const TEczaneEFaturaDepo *item = p ? p->GetEfatDepo(aDepo) : nullptr) {
        edtKullaniciAdi->setText(item->KullaniciAdi);
        edtKullaniciSifresi->setText(item->KullaniciSifresi);
        edtEczaneKodu->setText(item->EczaneKodu);
        edtDosyaYolu->setText(item->DosyaYolu);
        chkHedefV2->setChecked(item->HedefV2);
        const int bolge = TEFaturaDownloader::KayitliBolge(d, *item);
        // Only a stored region above 0 changes the list. One that is no longer in it gives -1 from
        // findData, which becomes the first entry.
        if (bolge > 0)
            cbxDepo->setCurrentIndex(std::max(0, cbxDepo->findData(bolge)));
    }
    // Covers a first use as well as a stored entry with an empty path.
    if (edtDosyaYolu->text().isEmpty())
        edtDosyaYolu->setText(Tools::EczaDeposuPath(aDepo));

    connect(btnAl, &QPushButton::clicked, this, [this] {
        try {
            // SetModalResult is the last step of FaturalariAl, so after an Exception the message
            // is shown and the form stays open with what was typed.
            FaturalariAl();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
    });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
    resize(520, 360);
}

// Returns the number of the chosen region, or 0 when this wholesaler has no region list. isHidden
// tells whether the list itself was hidden, while isVisible is also false as long as the form is
// not on screen.
int TFEFaturaFiltre::DepoSecimi() const
{
    return cbxDepo->isVisible() || !cbxDepo->isHidden() ? cbxDepo->currentData().toInt() : 0;
}

void TFEFaturaFiltre::FaturalariAl()
{
    // Only this wholesaler's login is checked for empty fields. Code and user name are trimmed for
    // the test, but the password is not, so spaces count as part of it.
    if (calisDepo == cedAllianceHealthcare) {
        if (edtEczaneKodu->text().trimmed().isEmpty())
            throw EEntityFieldCannotBeEmpty(QStringLiteral("Eczane Kodu Boş Geçilemez!"), QStringLiteral("Eczacı Kodu"));
        if (edtKullaniciAdi->text().trimmed().isEmpty() || edtKullaniciSifresi->text().isEmpty())
            throw EEntityFieldCannotBeEmpty(QStringLiteral("Kullanıcı Adı veya Şifre Bilgisi Boş Geçilemez!"),
                                            QStringLiteral("Eczacı Kodu"));
    }
    const TCalisilacakEczaDepo d = calisDepo;
    // The values are read from the controls up front, and the update function below works from
    // these copies.
    const TEczaneEFaturaDepo yeni(d, edtEczaneKodu->text(), edtKullaniciAdi->text(), edtKullaniciSifresi->text(),
                                  edtDosyaYolu->text());
    const bool v2 = chkHedefV2->isChecked();
    const int bolge = DepoSecimi();
    TEczaneParametreleriService service;
    // The settings are saved before the form closes, so they are kept even if the later fetch
    // fails.
    service.UpdateParametre([&](TEczaneParametreleri &p) {
        TEczaneEFaturaDepo *item = p.GetEfatDepo(d);
        if (!item) {
            p.EFatDepo << TEczaneEFaturaDepo(d, {}, {}, {}, {});
            // The pointer is taken after the append, because adding to the list can move its
            // elements.
            item = &p.EFatDepo.last();
        }
        // Copied field by field into the stored entry, so whatever else the entry holds stays as
        // it was.
        item->EczaneKodu = yeni.EczaneKodu;
        item->KullaniciAdi = yeni.KullaniciAdi;
        item->KullaniciSifresi = yeni.KullaniciSifresi;
        item->DosyaYolu = yeni.DosyaYolu;
        item->HedefV2 = v2;
        TEFaturaDownloader::BolgeyiKaydet(d, *item, bolge);
    });
    // 0 means by number, 1 by date range, 2 as files. isHidden is tested next to isChecked so that
    // a button this wholesaler does not offer cannot decide. cedGalenosEcza gives 0 whatever is
    // checked, and cedAllianceHealthcare, with no buttons but a visible date label, gives 1.
    if ((!rbFatNo->isHidden() && rbFatNo->isChecked()) || d == cedGalenosEcza)
        FiltreAlisTipi = 0;
    else if ((!rbTarih->isHidden() && rbTarih->isChecked()) || !lblTarih->isHidden())
        FiltreAlisTipi = 1;
    else
        FiltreAlisTipi = 2;
    SetModalResult(FormResultCode::Ok);
}
