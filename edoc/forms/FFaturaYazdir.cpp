/*
 * Builds an invoice form, fills it once on the first show, and turns what the boxes hold at print
 * time into two one-row data sets for the report preview. The table kSatirlar drives the amounts:
 * its order fixes the boxes in Satirlar, the fields read from and written to TFaturaBilgiDto, and
 * the field names given to the report. Handed-over lists only prefill the boxes; printing reads
 * the boxes and replaces the lists' contents. Designs are looked up by the section name FBolum and
 * the text in cbxTasarim.
 */
#include "edoc/forms/FFaturaYazdir.h"

#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/RaporDto.h"
#include "data/RaporTasarim.h"
#include "db/RaporTasarimService.h"
#include "db/RaporVeriSetiYapici.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>

namespace {

// One amount row: the box's object name, its label, and a pointer to the double in TFaturaBilgiDto
// that the box stands for, so one loop can fill or read all the amounts without naming them.
struct TSatir {
    const char *Ad;
    const char *Baslik;
    double TFaturaBilgiDto::*Alan;
};
// Order matters: Satirlar[i] belongs to kSatirlar[i], showEvent hides rows 1 and 2 by position,
// and kToplam points at the last row. Each name must start with the six characters "edtRow",
// because Yazdir cuts them off.
const TSatir kSatirlar[] = {
    {"edtRowGenelTutar", "Genel Tutar", &TFaturaBilgiDto::GenelTutar},
    {"edtRowKurumIsk", "Kurum İskontosu", &TFaturaBilgiDto::KurumIsk},
    {"edtRowTutar", "Tutar", &TFaturaBilgiDto::Tutar},
    {"edtRowIskontoTutar", "İskonto Tutarı", &TFaturaBilgiDto::IskontoTutar},
    {"edtRowKatPayi", "%10-%20 Kat. Payı", &TFaturaBilgiDto::KatPayi},
    {"edtRowKdv8", "%10 KDV", &TFaturaBilgiDto::Kdv8},
    {"edtRowKdv18", "%20 KDV", &TFaturaBilgiDto::Kdv18},
    {"edtRowMuayeneUcreti", "Muayene Ücreti", &TFaturaBilgiDto::MuayeneUcreti},
    {"edtRowMuayeneUcretiElden", "Muayene Ücreti Elden", &TFaturaBilgiDto::MuayeneUcretiElden},
    {"edtRowOdenecekTutar", "Ödenecek Tutar", &TFaturaBilgiDto::OdenecekTutar},
    {"edtRowHizmetBedeli", "Ecz. Hizmet Bedeli", &TFaturaBilgiDto::HizmetBedeli},
    {"edtRowHizmetBedeliKdv18", "Ecz. Hiz. Bedeli %20 KDV", &TFaturaBilgiDto::HizmetBedeliKdv18},
    {"edtRowToplamOdenecekTutar", "Toplam Ödenecek Tutar", &TFaturaBilgiDto::ToplamOdenecekTutar},
};
// Zero-based index of "Toplam Ödenecek Tutar", the thirteenth row; a row inserted above it shifts
// this number.
constexpr int kToplam = 12;

} // namespace

TFFaturaYazdir::TFFaturaYazdir(QWidget *aOwner) : TFRepoKart(aOwner), FBolum(QStringLiteral("TFFaturaYazdir"))
{
    setObjectName(QStringLiteral("FFaturaYazdir"));
    setWindowTitle(QStringLiteral("Fatura Yazdır"));
    NavBar()->setVisible(false);
    // NewEntity and LoadEntity do nothing in this window, so the buttons for new and delete are
    // hidden along with the navigation bar.
    for (const char *ad : {"btnNew", "btnDelete"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setVisible(false);
    cbxTasarim = new QComboBox(this);
    cbxTasarim->setObjectName(QStringLiteral("cbxTasarim"));
    // Being editable, the box can show a name no stored design has, such as the default one;
    // currentText() is therefore not proof that a design exists.
    cbxTasarim->setEditable(true);
    cbxTasarim->setMinimumWidth(134);
    BarManager()->addWidget(cbxTasarim);
    btnTasarimSil = AddButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Sil"));
    btnYazdir = AddButton(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"));
    ConnectButton(btnTasarimSil, [this] { TasarimSil(); });
    ConnectButton(btnYazdir, [this] { Yazdir(); });

    auto *ana = new QHBoxLayout(tsGenel());
    auto *ust = new QFormLayout;
    const auto metin = [this](const char *aAd) {
        auto *e = new TNorvik_cxTextEdit(tsGenel());
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    const auto memo = [this](const char *aAd) {
        auto *e = new TNorvik_cxMemo(tsGenel());
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    MemBaslik = memo("MemBaslik");
    edtDokum = metin("edtDokum");
    edtIBan = metin("edtIBan");
    edtVergiDairesi = metin("edtVergiDairesi");
    edtVergiNumarasi = metin("edtVergiNumarasi");
    edtFaturaNo = metin("edtFaturaNo");
    dedTarih = new TNorvik_cxDateEdit(tsGenel());
    dedTarih->setObjectName(QStringLiteral("dedTarih"));
    edtYazi = metin("edtYazi");
    memAciklama = memo("memAciklama");
    memFaturaAltAciklama = memo("memFaturaAltAciklama");
    ust->addRow(QStringLiteral("Başlık"), MemBaslik);
    ust->addRow(QStringLiteral("Döküm"), edtDokum);
    ust->addRow(QStringLiteral("IBAN"), edtIBan);
    ust->addRow(QStringLiteral("V.D"), edtVergiDairesi);
    ust->addRow(QStringLiteral("V.N"), edtVergiNumarasi);
    ust->addRow(QStringLiteral("Fat. No"), edtFaturaNo);
    ust->addRow(QStringLiteral("Tarih"), dedTarih);
    ust->addRow(QStringLiteral("Yazı İle"), edtYazi);
    ust->addRow(QStringLiteral("Açıklama"), memAciklama);
    ust->addRow(QStringLiteral("Fatura altı açıklaması "), memFaturaAltAciklama);
    ana->addLayout(ust, 2);
    auto *grid = new QGroupBox(tsGenel());
    grid->setObjectName(QStringLiteral("VerticalGrid"));
    auto *tutarlar = new QFormLayout(grid);
    // Boxes are appended in table order, which gives the shared index; the loop must finish before
    // Satirlar.at(kToplam) is used below.
    for (const TSatir &s : kSatirlar) {
        auto *e = new TNorvik_cxCurrencyEdit(grid);
        e->setObjectName(QString::fromLatin1(s.Ad));
        e->SetDecimalPlaces(2);
        e->SetValue(0.0);
        tutarlar->addRow(QString::fromUtf8(s.Baslik), e);
        Satirlar << e;
    }
    ana->addWidget(grid, 1);
    // Only the total's words follow an edit; every amount is the user's.
    connect(Satirlar.at(kToplam), &QLineEdit::textChanged, this, [this] { YaziyiYenile(); });
}

TFFaturaYazdir::~TFFaturaYazdir()
{
    // The design chosen last stays the user's setting of this window.
    TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    // Without an active user there is nobody to keep the setting for.
    if (!k)
        return;
    // An exception leaving a destructor would end the program, so a failed save is only logged.
    try {
        k->SetAyarAsString(QStringLiteral("TFFaturaYazdir"), cbxTasarim->currentText());
        TAppManager::GetInstance().KullaniciAyarlariniSakla(k);
    } catch (const std::exception &e) {
        qWarning("Fatura Yazdır: tasarım ayarı saklanamadı: %s", e.what());
    }
}

// The two names are also what TasarimSil compares with to refuse a deletion, whichever mode the
// window is in.
QString TFFaturaYazdir::VarsayilanTasarim(bool aSgk)
{
    return aSgk ? QStringLiteral("Sgk Tasarımı (Varsayılan)") : QStringLiteral("Varsayılan");
}

void TFFaturaYazdir::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    // A window can be shown many times. Filling again would append the heading lines twice and
    // overwrite the user's entries, so the rest runs on the first show only.
    if (FHazir)
        return;
    FHazir = true;
    TasarimlariYukle();
    // The handed lists are taken over.
    FFaturaBilgiList.reset(FIsSgkAktarim ? reinterpret_cast<TFaturaBilgiList *>(FFaturaBilgiListPointer) : nullptr);
    // The unique_ptr deletes the list, so the caller must hand over one made with new, give it up,
    // and set the properties before the first show. Outside the SGK mode the pointers are not
    // read.
    FUstBilgiList.reset(FIsSgkAktarim ? reinterpret_cast<TUstBilgiList *>(FUstBilgiListPointer) : nullptr);
    if (!FFaturaBilgiList)
        FFaturaBilgiList = std::make_unique<TFaturaBilgiList>();
    if (!FUstBilgiList)
        FUstBilgiList = std::make_unique<TUstBilgiList>();
    // Rows 1 and 2, "Kurum İskontosu" and "Tutar", are hidden in the SGK mode; their boxes still
    // get values and still go to the report.
    for (int i : {1, 2})
        static_cast<QFormLayout *>(Satirlar.at(i)->parentWidget()->layout())->setRowVisible(Satirlar.at(i), !FIsSgkAktarim);
    // Comes after TasarimlariYukle, which selects the first stored design.
    cbxTasarim->setCurrentText(VarsayilanTasarim(FIsSgkAktarim));
    // Today is only the starting value; a header row in AlanlariDoldur replaces it with its own
    // date.
    dedTarih->SetDate(QDate::currentDate());
    AlanlariDoldur();
    // Last step, so that the prefilled values do not count as the user's changes.
    InputControlManager()->SetModified(false);
}

void TFFaturaYazdir::TasarimlariYukle()
{
    cbxTasarim->clear();
    TRaporTasarimService tasarimlar;
    for (TRaporTasarim *t : tasarimlar.GetAllByAdi(FBolum))
        cbxTasarim->addItem(t->Adi());
    cbxTasarim->setCurrentIndex(cbxTasarim->count() > 0 ? 0 : -1);
}

void TFFaturaYazdir::AlanlariDoldur()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    edtVergiDairesi->setText(p ? p->VerDairesi : QString());
    edtVergiNumarasi->setText(p ? p->VerNosu : QString());
    MemBaslik->appendPlainText(QStringLiteral("T.C. SOSYAL GÜVENLIK KURUMU BASKANLIGI"));
    MemBaslik->appendPlainText(QStringLiteral("Genel Saglık Sigortası Genel Müdürlügü"));
    MemBaslik->appendPlainText(QStringLiteral("Eczane Sicil No: ") + (p ? p->EID : QString()));
    // With several header rows the last one decides Dokum, number and date, while memAciklama
    // gains a line for each. A ReceteAdeti of 120 ends its line in "120 ADET REÇETE".
    for (const TFaturaUstBilgiDto &u : *FUstBilgiList) {
        edtDokum->setText(u.Dokum);
        edtFaturaNo->setText(u.FaturaNo);
        dedTarih->SetDate(u.Tarih.date());
        memAciklama->appendPlainText(Tools::MakeTurkLettersUpperCase(
            Tools::GetMonthNameOfDate(u.Tarih.date()) + QStringLiteral(" AYINA AİT ") + u.FaturaTuru + QLatin1Char(' ')
            + QString::number(u.ReceteAdeti) + QStringLiteral(" ADET REÇETE")));
    }
    // Rows are not summed: a later one overwrites the boxes. An empty list leaves the 0.0 set by
    // the constructor.
    for (const TFaturaBilgiDto &b : *FFaturaBilgiList)
        for (int i = 0; i < Satirlar.size(); ++i)
            Satirlar.at(i)->SetValue(b.*kSatirlar[i].Alan);
    // Called directly because a total that stays at zero changes no text and so sends no
    // textChanged.
    YaziyiYenile();
}

void TFFaturaYazdir::YaziyiYenile()
{
    // Replaces whatever stands in edtYazi, so wording typed by hand lasts until the total's text
    // changes again.
    edtYazi->setText(Tools::NumberToWord(Satirlar.at(kToplam)->Value().toDouble(), 2, true));
}

void TFFaturaYazdir::Yazdir()
{
    // Needs the lists created by the first showEvent. The amounts are taken from the boxes, so the
    // user's corrections are what gets printed.
    TFaturaBilgiDto b;
    for (int i = 0; i < Satirlar.size(); ++i)
        b.*kSatirlar[i].Alan = Satirlar.at(i)->Value().toDouble();
    // However many rows were handed over, one remains, holding the values on screen.
    FFaturaBilgiList->assign(1, b);
    TFaturaUstBilgiDto u;
    u.Baslik = MemBaslik->toPlainText();
    u.Dokum = edtDokum->text();
    u.Iban = edtIBan->text();
    u.VergiDairesi = edtVergiDairesi->text();
    u.VergiNumarasi = edtVergiNumarasi->text();
    u.FaturaNo = edtFaturaNo->text();
    u.Aciklama = memAciklama->toPlainText();
    u.FaturaAltAciklama = memFaturaAltAciklama->toPlainText();
    u.YaziIle = edtYazi->text();
    u.Tarih = QDateTime(dedTarih->Date(), QTime(0, 0));
    FUstBilgiList->assign(1, u);

    TRaporVeriSetiYapici ust(QStringLiteral("Üst Bilgiler"));
    ust.Satir()("Baslik", u.Baslik)("Dokum", u.Dokum)("Iban", u.Iban)("VergiDairesi", u.VergiDairesi)(
        "VergiNumarasi", u.VergiNumarasi)("FaturaNo", u.FaturaNo)("Tarih", u.Tarih)("Aciklama", u.Aciklama)(
        "FaturaAltAciklama", u.FaturaAltAciklama)("YaziIle", u.YaziIle);
    TRaporVeriSetiYapici satir(QStringLiteral("Satır Bilgileri"));
    satir.Satir();
    // With "edtRowKdv8", skipping six characters gives the field "Kdv8", filled from b.Kdv8.
    for (const TSatir &s : kSatirlar)
        satir(s.Ad + 6, b.*s.Alan); // the field's name: the row's name without "edtRow"
    const QString tasarim = cbxTasarim->currentText();
    PencereAraclari::RaporOnizle(nullptr, {ust.Set(), satir.Set()},
                                 {{QStringLiteral("RaporBolumAdi"), FBolum},
                                  {QStringLiteral("RaporTasarimAdi"), tasarim},
                                  {QStringLiteral("WhatsappButtonVisible"), false},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
    // The preview may have stored a new design.
    TasarimlariYukle();
    // Reloading clears the box and selects the first stored design, so the default name is put
    // back.
    cbxTasarim->setCurrentText(VarsayilanTasarim(FIsSgkAktarim));
}

void TFFaturaYazdir::TasarimSil()
{
    const QString ad = cbxTasarim->currentText();
    if (ad.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Bir tasarım seçiniz!"));
        return;
    }
    // Both defaults are refused before the question is asked.
    if (ad == VarsayilanTasarim(false) || ad == VarsayilanTasarim(true)) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Varsayılan Tasarımı Silemezsiniz!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + ad + QStringLiteral("] Adlı Tasarım Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    TRaporTasarimService tasarimlar;
    // A typed name that matches no stored design ends here without a message. After a deletion the
    // reload selects the first design left, or nothing.
    if (TRaporTasarim *t = tasarimlar.GetByAdi(FBolum, ad)) {
        tasarimlar.Delete(t);
        TasarimlariYukle();
    }
}
