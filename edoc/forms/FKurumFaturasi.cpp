/*
 * Builds the dialog for one institution invoice, fills it from a new or stored invoice, and writes
 * the fields back to that invoice on save. The constructor only creates widgets and connections;
 * the first show event runs Hazirla, which loads the entity held by FService and fills the fields
 * from it and from the values the opener set beforehand. User edits stay in the widgets until
 * SaveEntity copies them into the entity and calls the service's Save. The two Cetas actions fetch
 * a record into FCetasFatura and then go through the same save, where that record overrides the
 * typed values.
 */
#include "edoc/forms/FKurumFaturasi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareketService.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "edoc/KurumFaturasi.h"
#include "prescription/EFaturaMukellefi.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/forms/KurumFaturaIptal.h"
#include "prescription/KurumService.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Midnight at the start of the given day. An empty or invalid date becomes today, so a cleared
// date field is saved as today's date and not as an invalid one.
QDateTime GunBasi(const QDate &aTarih)
{
    return QDateTime(aTarih.isValid() ? aTarih : QDate::currentDate(), QTime(0, 0));
}

} // namespace

// Only builds the form. The invoice, the opener's values and the e-document mode are not looked at
// until Hazirla, so nothing here may depend on them.
TFKurumFaturasi::TFKurumFaturasi(QWidget *aOwner)
    : TFRepoKart(aOwner), FService(std::make_unique<TResmiFaturaService>())
{
    setObjectName(QStringLiteral("FKurumFaturasi"));
    setWindowTitle(QStringLiteral("Kesilen Fatura"));
    // Both services work on the invoice service's object manager, so the TKurum that SeciliKurum
    // returns and SaveEntity hands to SetCari comes from the same manager as the invoice.
    FKurumService = std::make_unique<TKurumService>(FService->ObjectManager());
    FCKBHareketService = std::make_unique<TCKBHareketService>(FService->ObjectManager());
    // A dialog: no general tab name, no navigator.
    NavBar()->setVisible(false);
    for (const char *ad : {"btnNew", "btnDelete", "btnDetail"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setVisible(false);
    Button(QStringLiteral("btnSave"))->setText(QStringLiteral("Norvik'a Kaydet"));
    btnIptal = AddButton(QStringLiteral("btnIptal"), QStringLiteral("İptal Fatura"));
    btnCetasFaturaKaydet = AddButton(QStringLiteral("btnCetasFaturaKaydet"), QStringLiteral("CETAS'a Kaydet"));
    btnCetasFaturaGuncelle = AddButton(QStringLiteral("btnCetasFaturaGuncelle"), QStringLiteral("CETAS Fatura Güncelle"));
    ConnectButton(btnIptal, [this] { IptalEt(); });
    ConnectButton(btnCetasFaturaKaydet, [this] { CetasaKaydet(); });
    ConnectButton(btnCetasFaturaGuncelle, [this] { CetastanGuncelle(); });

    auto *ana = new QGridLayout(tsGenel());
    // These helpers create each field under tsGenel; adding it to a form layout later moves it
    // under that layout's group box. That is why disabling a group in Hazirla also locks the
    // fields inside it.
    const auto para = [this](const char *aAd) {
        auto *e = new TNorvik_cxCurrencyEdit(tsGenel());
        e->setObjectName(QString::fromLatin1(aAd));
        e->SetDecimalPlaces(2);
        return e;
    };
    const auto tarih = [this](const char *aAd) {
        auto *e = new TNorvik_cxDateEdit(tsGenel());
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    const auto metin = [this](const char *aAd) {
        auto *e = new TNorvik_cxTextEdit(tsGenel());
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };

    gbxKurum = new QGroupBox(tsGenel());
    gbxKurum->setObjectName(QStringLiteral("gbxKurum"));
    auto *kurum = new QFormLayout(gbxKurum);
    sbeCari = new TNorvik_cxSearchButtonEdit(gbxKurum);
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    kurum->addRow(QStringLiteral("Fatura Kesilecek Kurum"), sbeCari);
    ana->addWidget(gbxKurum, 0, 0, 1, 2);

    grbUstBilgi = new QGroupBox(tsGenel());
    grbUstBilgi->setObjectName(QStringLiteral("grbUstBilgi"));
    auto *ust = new QFormLayout(grbUstBilgi);
    dedTarih = tarih("dedTarih");
    dedVadeTarihi = tarih("dedVadeTarihi");
    edtSeriNo = metin("edtSeriNo");
    sedFaturaNo = new QSpinBox(grbUstBilgi);
    sedFaturaNo->setObjectName(QStringLiteral("sedFaturaNo"));
    sedFaturaNo->setRange(0, 999999999);
    cedFaturaTutar = para("cedFaturaTutar");
    edtDokumNo = metin("edtDokumNo");
    edtGrupBasligi = metin("edtGrupBasligi");
    edtDonem = metin("edtDonem");
    dedDonemTarih = tarih("dedDonemTarih");
    ust->addRow(QStringLiteral("Fatura Tarihi"), dedTarih);
    ust->addRow(QStringLiteral("Vade Tarihi"), dedVadeTarihi);
    auto *seri = new QHBoxLayout;
    seri->addWidget(edtSeriNo);
    seri->addWidget(sedFaturaNo);
    ust->addRow(QStringLiteral("Fatura Seri No"), seri);
    ust->addRow(QStringLiteral("Fatura Tutarı"), cedFaturaTutar);
    ust->addRow(QStringLiteral("Döküm No"), edtDokumNo);
    ust->addRow(QStringLiteral("Fatura Grup Başlığı"), edtGrupBasligi);
    ust->addRow(QStringLiteral("Dönem"), edtDonem);
    ust->addRow(QStringLiteral("Dönem Tarihi"), dedDonemTarih);
    ana->addWidget(grbUstBilgi, 1, 0);

    gbxNorvik = new QGroupBox(tsGenel());
    gbxNorvik->setObjectName(QStringLiteral("gbxNorvik"));
    auto *norvik = new QFormLayout(gbxNorvik);
    sedReceteSayisi = new QSpinBox(gbxNorvik);
    sedReceteSayisi->setObjectName(QStringLiteral("sedReceteSayisi"));
    sedReceteSayisi->setRange(0, 1000000);
    dedHKPVadeTarihi = tarih("dedHKPVadeTarihi");
    cedHKPTutar = para("cedHKPTutar");
    cedHastadanAlinan = para("cedHastadanAlinan");
    cedKalanHKP = para("cedKalanHKP");
    // Derived by KalanHKP from the two amounts above it, so it is not typed, and SaveEntity does
    // not store it.
    cedKalanHKP->setReadOnly(true);
    cedMuayeneUcreti = para("cedMuayeneUcreti");
    cedHizmetBedeli = para("cedHizmetBedeli");
    cedHizmetBedeliKDV = para("cedHizmetBedeliKDV");
    cedKdvTutar = para("cedKdvTutar");
    cedKdvTutar10 = para("cedKdvTutar10");
    cedKdvTutar18 = para("cedKdvTutar18");
    cedKdvTutar20 = para("cedKdvTutar20");
    norvik->addRow(QStringLiteral("Reçete Sayısı"), sedReceteSayisi);
    norvik->addRow(QStringLiteral("HKP Vade Tarihi"), dedHKPVadeTarihi);
    norvik->addRow(QStringLiteral("HKP Tutarı"), cedHKPTutar);
    norvik->addRow(QStringLiteral("Hastadan Alınan"), cedHastadanAlinan);
    norvik->addRow(QStringLiteral("Kalan HKP Tutarı"), cedKalanHKP);
    norvik->addRow(QStringLiteral("Muayene Ücreti"), cedMuayeneUcreti);
    norvik->addRow(QStringLiteral("Hizmet Bedeli (%18)"), cedHizmetBedeli);
    norvik->addRow(QStringLiteral("Hiz. Bedeli KDV (%18)"), cedHizmetBedeliKDV);
    norvik->addRow(QStringLiteral("KDV Tutar (%8)"), cedKdvTutar);
    norvik->addRow(QStringLiteral("KDV Tutar (%10)"), cedKdvTutar10);
    norvik->addRow(QStringLiteral("KDV Tutar (%18)"), cedKdvTutar18);
    norvik->addRow(QStringLiteral("KDV Tutar (%20)"), cedKdvTutar20);
    ana->addWidget(gbxNorvik, 1, 1);

    // Items are added in enum order because Hazirla and SaveEntity convert directly between the
    // current index and the enum value. Inserting or reordering an item would change the meaning
    // of stored invoices.
    const auto secim = [this](const char *aAd, const QStringList &aOgeler) {
        auto *c = new TNorvik_cxComboBox(tsGenel());
        c->setObjectName(QString::fromLatin1(aAd));
        c->addItems(aOgeler);
        return c;
    };
    cbxKdvDurumu = secim("cbxKdvDurumu", {QStringLiteral("Dahil"), QStringLiteral("Hariç")});
    lblKdvDurumu = new QLabel(QStringLiteral("KDV Durumu"), tsGenel());
    // Added to the header form created earlier, so this row comes after the period date even
    // though it is built here.
    ust->addRow(lblKdvDurumu, cbxKdvDurumu);

    gbxEBelge = new QGroupBox(tsGenel());
    gbxEBelge->setObjectName(QStringLiteral("gbxEBelge"));
    auto *ebelge = new QFormLayout(gbxEBelge);
    // In the order of TEBelgeTipi and TEBelgeGonderimSekli.
    cbxEBelgeTipi = secim("cbxEBelgeTipi", {QStringLiteral("e-Arşiv"), QStringLiteral("e-Fatura"),
                                             QStringLiteral("e-Arşiv İnternet Faturası"), QStringLiteral("Diğer")});
    cbxEBelgeGonderimSekli = secim("cbxEBelgeGonderimSekli", {QStringLiteral("Kağıt"), QStringLiteral("Elektronik")});
    // This label and the mail label are kept as members so that EBelgeAlanlari can hide them
    // together with their fields.
    lblGonderimSekli = new QLabel(QStringLiteral("Gönderim Şekli"), gbxEBelge);
    lblMail = new QLabel(QStringLiteral("Mail"), gbxEBelge);
    edtEMail = metin("edtEMail");
    ebelge->addRow(QStringLiteral("e-Belge Tipi"), cbxEBelgeTipi);
    ebelge->addRow(lblGonderimSekli, cbxEBelgeGonderimSekli);
    ebelge->addRow(lblMail, edtEMail);
    ana->addWidget(gbxEBelge, 4, 0);

    gbxCetas = new QGroupBox(QStringLiteral("CETAS"), tsGenel());
    gbxCetas->setObjectName(QStringLiteral("gbxCetas"));
    auto *cetasDuzen = new QFormLayout(gbxCetas);
    cedKamuOdenen = para("cedKamuOdenen");
    cedIskontoDusmus = para("cedIskontoDusmus");
    cedIskontoKdvDusmus = para("cedIskontoKdvDusmus");
    cedIskonto = para("cedIskonto");
    cedKdv = para("cedKdv");
    cedFiyatFarki = para("cedFiyatFarki");
    cetasDuzen->addRow(QStringLiteral("Kamu Odenen"), cedKamuOdenen);
    cetasDuzen->addRow(QStringLiteral("İskonto Düşmüş"), cedIskontoDusmus);
    cetasDuzen->addRow(QStringLiteral("İskonto Kdv Düşmüş"), cedIskontoKdvDusmus);
    cetasDuzen->addRow(QStringLiteral("Iskonto"), cedIskonto);
    cetasDuzen->addRow(QStringLiteral("Kdv"), cedKdv);
    cetasDuzen->addRow(QStringLiteral("Fiyat Farkı"), cedFiyatFarki);
    gbxCetas->setVisible(false);
    // Hazirla shows this group for a Cetas invoice but does not enable it: the amounts come from
    // the opener, the stored invoice or a Cetas record, not from typing.
    gbxCetas->setEnabled(false);
    ana->addWidget(gbxCetas, 4, 1);
    lblCetas = new QLabel(QStringLiteral("Not : 'Fatura  İptal' işlemi bağlı olduğunuz Cezaevi ambar memurluğu tarafından "
                                         "iptal ettirebilir."),
                          tsGenel());
    lblCetas->setObjectName(QStringLiteral("lblCetas"));
    lblCetas->setStyleSheet(QStringLiteral("color: red;"));
    lblCetas->setVisible(false);
    ana->addWidget(lblCetas, 5, 0, 1, 2);

    gbxOptik = new QGroupBox(tsGenel());
    gbxOptik->setObjectName(QStringLiteral("gbxOptik"));
    auto *optik = new QFormLayout(gbxOptik);
    for (int i = 0; i < 3; ++i) {
        // The index is zero-based and the names one-based: i = 0 gives edtOptikGrupBaslik1 and
        // "Başlık 1". The text from qPrintable lives only until the end of this statement, which
        // is enough because the helper copies it into a QString.
        edtOptikGrupBaslik[i] = metin(qPrintable(QStringLiteral("edtOptikGrupBaslik%1").arg(i + 1)));
        cedOptikGrupTutar[i] = para(qPrintable(QStringLiteral("cedOptikGrupTutar%1").arg(i + 1)));
        optik->addRow(QStringLiteral("Başlık %1").arg(i + 1), edtOptikGrupBaslik[i]);
        optik->addRow(QStringLiteral("Tutar %1").arg(i + 1), cedOptikGrupTutar[i]);
    }
    gbxOptik->setVisible(false);
    ana->addWidget(gbxOptik, 6, 0, 1, 2);

    pnlOnaylanmis = new QLabel(QStringLiteral("GIB Tarafından Onaylanmış Fatura (DEĞİŞTİRİLEMEZ)"), tsGenel());
    pnlOnaylanmis->setObjectName(QStringLiteral("pnlOnaylanmis"));
    pnlOnaylanmis->setVisible(false);
    ana->addWidget(pnlOnaylanmis, 2, 0, 1, 2);
    auto *notlar = new QGroupBox(QStringLiteral("Notlar"), tsGenel());
    notlar->setObjectName(QStringLiteral("gbxNotlar"));
    auto *notlarDuzen = new QVBoxLayout(notlar);
    memoNotlar = new TNorvik_cxMemo(notlar);
    memoNotlar->setObjectName(QStringLiteral("memoNotlar"));
    notlarDuzen->addWidget(memoNotlar);
    ana->addWidget(notlar, 3, 0, 1, 2);

    // Fires on a choice by the user; Hazirla blocks this signal while it shows the initial
    // institution.
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] { RunUserAction([this] { KurumSecildi(); }); });
    // currentIndexChanged is also emitted for changes made in code, so the switch to e-Fatura in
    // KurumSecildi updates the visible fields without a further call.
    for (TNorvik_cxComboBox *c : {cbxEBelgeTipi, cbxEBelgeGonderimSekli})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { EBelgeAlanlari(); });
    for (TNorvik_cxCurrencyEdit *e : {cedHKPTutar, cedHastadanAlinan})
        connect(e, &QLineEdit::editingFinished, this, [this] { KalanHKP(); });
    // textEdited reports typing only, not setText, so filling the series in Hazirla does not
    // replace the stored invoice number with a newly fetched one.
    connect(edtSeriNo, &QLineEdit::textEdited, this, [this](const QString &aSeri) {
        RunUserAction([this, aSeri] {
            // GetFaturaNo gets a local copy because the signal's text is const. Whatever the call
            // does to the copy is not written back into the field being typed in.
            QString seri = aSeri;
            sedFaturaNo->setValue(FService->GetFaturaNo(seri, false));
        });
    });
}

// Defaulted in this file, where the service types are complete, because destroying a unique_ptr
// needs the full type.
TFKurumFaturasi::~TFKurumFaturasi() = default;

// The opener's pairs are written before the dialog shows; the invoice is set
// up then.
void TFKurumFaturasi::NewEntity()
{
    TFRepoKart::NewEntity();
}

// Only remembers the id; the invoice is read by Hazirla on the first show. Calling this after that
// show changes the id but does not refill the fields.
void TFKurumFaturasi::LoadEntity(int aId)
{
    FResmiFaturaID = aId;
}

void TFKurumFaturasi::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    // A widget can receive several show events, for example when it is hidden and shown again.
    // Without this guard each one would reload the invoice over what the user has typed.
    if (FHazir)
        return;
    // Set before the work starts, so a show event arriving while Hazirla is still running does not
    // start it a second time. It also means that a failed set-up is not repeated on the next show.
    FHazir = true;
    RunUserAction([this] { Hazirla(); });
}

// Returns null when nothing is chosen, so callers must check. The institution is looked up by the
// search field's id on each call and is not cached here.
TKurum *TFKurumFaturasi::SeciliKurum() const
{
    const int id = sbeCari->CurrentItemId();
    return id > 0 ? FKurumService->GetById(id) : nullptr;
}

// Puts the service fee and its VAT for the given prescription count into the two fields. aKurum
// may be null, as KurumSecildi calls this before checking it, and is passed on as it is.
void TFKurumFaturasi::HizmetBedeliYaz(const TKurum *aKurum, int aReceteSayisi)
{
    const KurumFaturasi::THizmetBedeli h = KurumFaturasi::HizmetBedeli(aKurum, aReceteSayisi);
    cedHizmetBedeli->SetValue(h.Tutar);
    cedHizmetBedeliKDV->SetValue(h.Kdv);
}

// Remaining share is the total less what the patient paid, rounded to cents: 120.50 and 20.25 give
// 100.25. Rounding also removes binary residue, as 0.3 - 0.1 would otherwise be
// 0.19999999999999998.
void TFKurumFaturasi::KalanHKP()
{
    cedKalanHKP->SetValue(Tools::RoundDecimal(cedHKPTutar->Value().toDouble() - cedHastadanAlinan->Value().toDouble(), 2));
}

// Runs once, on the first show. The order matters: load the entity, set what may be edited, show
// the institution, fill the fields from the entity, then for a new invoice replace many of them
// with the opener's values and today's dates.
void TFKurumFaturasi::Hazirla()
{
    // When an e-invoice integrator is in use, the series and number cannot be typed and stay as
    // stored or as GetFaturaNo gave them.
    const bool entegrator = FService->ProgramParametreleri().EFaturaKullanimTipi != efktKullanilmayacak;
    gbxEBelge->setVisible(entegrator);
    edtSeriNo->setEnabled(!entegrator);
    sedFaturaNo->setEnabled(!entegrator);
    sbeCari->SetProvider(std::make_shared<TKurumSearchButtonProvider>(*FKurumService));
    // An id below 1 means a new invoice. It is created with rfktipHepsi, and SaveEntity replaces
    // that type with the opener's FKurumTipi as long as it is still rfktipHepsi.
    const bool yeni = FResmiFaturaID < 1;
    if (yeni)
        FService->New(rftipKurum, rfktipHepsi);
    else
        FService->Load(FResmiFaturaID);
    TResmiFatura *f = FService->Entity();
    const bool gonderildi = f->EBelgeGonderildi();
    pnlOnaylanmis->setVisible(gonderildi);
    for (QGroupBox *g : {gbxKurum, grbUstBilgi, gbxNorvik, gbxEBelge, gbxOptik})
        g->setEnabled(!gonderildi);
    // A Cetas invoice shows Cetas's amounts in place of the dialog's own.
    gbxNorvik->setVisible(!FIsCetas);
    gbxCetas->setVisible(FIsCetas);
    lblCetas->setVisible(FIsCetas || f->CetasFaturaId() >= 1);
    // Once a Cetas invoice has a Cetas id, its header and institution are locked too, even if it
    // has not been sent to the integrator.
    if (FIsCetas) {
        grbUstBilgi->setEnabled(!gonderildi && f->CetasFaturaId() < 1);
        gbxKurum->setEnabled(!gonderildi && f->CetasFaturaId() < 1);
    }
    // A sent invoice is the integrator's to cancel.
    btnIptal->setVisible(gonderildi);
    // A cancelled invoice keeps the button visible but disabled.
    btnIptal->setEnabled(gonderildi && !f->IsIptal());
    // The local cancellation is tested first, so an invoice that is cancelled here and also
    // carries one of the status codes below shows this text.
    if (gonderildi && f->IsIptal())
        pnlOnaylanmis->setText(QStringLiteral("İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
    else if (gonderildi && (f->EBelgeDurumKodu() == 9988 || f->EBelgeDurumKodu() == 6))
        pnlOnaylanmis->setText(QStringLiteral("GIB tarafından İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
    // The Cetas steps wait for the Cetas client.
    const bool cetas = bool(KurumFaturasi::Cetas->FaturaKayit);
    // The two buttons exclude each other: with Cetas id 0 only registering is possible, with 57
    // only updating. Both stay disabled for an invoice that was not opened as a Cetas one.
    btnCetasFaturaKaydet->setEnabled(cetas && FIsCetas && f->CetasFaturaId() < 1);
    btnCetasFaturaGuncelle->setEnabled(cetas && FIsCetas && f->CetasFaturaId() >= 1);
    // These are the fields whose values a Cetas invoice takes from Cetas or from the opener, so
    // they are closed to typing one by one. The casts give the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(cedFaturaTutar), static_cast<QWidget *>(cedHKPTutar),
                       static_cast<QWidget *>(cedHastadanAlinan), static_cast<QWidget *>(cedMuayeneUcreti),
                       static_cast<QWidget *>(cedHizmetBedeli), static_cast<QWidget *>(cedHizmetBedeliKDV),
                       static_cast<QWidget *>(sbeCari)})
        w->setEnabled(!FIsCetas);

    // The invoice's own institution comes first and the opener's is the fallback: no institution
    // on the invoice and FKurumId 12 shows 12. If neither exists the id stays 0 and SeciliKurum
    // returns null.
    int kurumId = f->Cari() ? f->Cari()->Id() : 0;
    if (kurumId <= 0 && FKurumId > 0)
        kurumId = FKurumId;
    {
        // Without the blocker, showing the institution could run KurumSecildi, which recalculates
        // the fee, may query the integrator and may save the institution, all from merely opening
        // the dialog. The inner block ends the blocking before the user can choose.
        const QSignalBlocker b(sbeCari);
        sbeCari->ShowItemId(kurumId);
    }
    const TKurum *kurum = SeciliKurum();
    // The address is read from the institution, not from the invoice; SaveEntity hands it back
    // through CariEMail.
    if (kurum)
        edtEMail->setText(kurum->Email());
    dedTarih->SetDate(f->Tarih().date());
    edtSeriNo->setText(f->SeriNo());
    sedFaturaNo->setValue(f->No());
    cedFaturaTutar->SetValue(f->NetTutar());
    edtDokumNo->setText(f->DokumNo());
    edtGrupBasligi->setText(f->Aciklama());
    edtDonem->setText(f->Donem());
    dedDonemTarih->SetDate(f->DonemTarih().date());
    sedReceteSayisi->setValue(f->ReceteSayisi());
    cedHKPTutar->SetValue(f->HKPTutari());
    cedHastadanAlinan->SetValue(f->HastadanAlinan());
    cedMuayeneUcreti->SetValue(f->MuayeneUcreti());
    cedHizmetBedeli->SetValue(f->HizmetBedeli());
    cedHizmetBedeliKDV->SetValue(f->HizmetBedeliKdv());
    cedKdvTutar->SetValue(f->KDVTutar());
    cedKdvTutar10->SetValue(f->KDVTutar10());
    cedKdvTutar18->SetValue(f->KDVTutar18());
    cedKdvTutar20->SetValue(f->KDVTutar20());
    // The notes are stored as UTF-8 bytes; SaveEntity must encode them the same way.
    memoNotlar->setPlainText(QString::fromUtf8(f->Notlar()));
    cbxEBelgeTipi->setCurrentIndex(int(f->EBelgeTipi()));
    cbxEBelgeGonderimSekli->setCurrentIndex(int(f->EBelgeGonderimSekli()));
    cbxKdvDurumu->setCurrentIndex(int(f->KdvDurumu()));
    // On a new invoice this total is the one the opener passed in; a stored invoice shows its own.
    cedKamuOdenen->SetValue(yeni ? FCetasToplamKamuOdenen : f->CetasToplamKamuOdenen());
    cedIskontoDusmus->SetValue(f->CetasToplamIskontoDusmus());
    cedIskontoKdvDusmus->SetValue(f->CetasToplamIskontoKdvDusmus());
    cedIskonto->SetValue(f->CetasToplamIskonto());
    cedKdv->SetValue(f->CetasToplamKdv());
    cedFiyatFarki->SetValue(f->CetasToplamFiyatFarki());
    const QString basliklar[] = {f->OptikGrupBaslik1(), f->OptikGrupBaslik2(), f->OptikGrupBaslik3()};
    const double tutarlar[] = {f->OptikGrupTutar1(), f->OptikGrupTutar2(), f->OptikGrupTutar3()};
    for (int i = 0; i < 3; ++i) {
        edtOptikGrupBaslik[i]->setText(basliklar[i]);
        cedOptikGrupTutar[i]->SetValue(tutarlar[i]);
    }
    // Called explicitly because setting a combo box to the index it already has emits no signal,
    // and the field visibility would then stay as built.
    EBelgeAlanlari();
    QDateTime vade, hkpVade;
    // A stored invoice needs only its due dates here, which come from the service and not from the
    // entity. The other branch overwrites fields just filled from the empty new entity.
    if (!yeni) {
        FService->GetVadeTarihleri(vade, hkpVade);
    } else {
        const QDate bugun = QDate::currentDate();
        dedTarih->SetDate(bugun);
        dedDonemTarih->SetDate(bugun);
        sedReceteSayisi->setValue(FReceteSayisi);
        QString seriNo;
        const int no = FService->GetFaturaNo(seriNo, true);
        edtSeriNo->setText(seriNo);
        sedFaturaNo->setValue(no);
        // Must run before the total is computed, because FaturaTutari takes the fee from the field
        // this call fills.
        HizmetBedeliYaz(kurum, FReceteSayisi);
        cedFaturaTutar->SetValue(
            KurumFaturasi::FaturaTutari(kurum, FFaturaTutar, cedHizmetBedeli->Value().toDouble(), FFiyatFarki));
        cedKdvTutar->SetValue(FKdvTutar);
        cedKdvTutar10->SetValue(FKdvTutar10);
        cedKdvTutar18->SetValue(FKdvTutar18);
        cedKdvTutar20->SetValue(FKdvTutar20);
        cedHKPTutar->SetValue(FHKPTutar);
        cedHastadanAlinan->SetValue(FHastadanAlinan);
        cedMuayeneUcreti->SetValue(FMuayeneUcreti);
        // Due dates count from today by the institution's payment terms: a term of 30 days on 10
        // June gives 10 July. Without an institution the term is 0 and both dates are today.
        vade = GunBasi(bugun.addDays(kurum ? kurum->TahOdemeSuresi() : 0));
        hkpVade = GunBasi(bugun.addDays(kurum ? kurum->HKPTahOdemeSuresi() : 0));
    }
    dedVadeTarihi->SetDate(vade.date());
    dedHKPVadeTarihi->SetDate(hkpVade.date());
    // Needed after the amounts are set from code, since editingFinished comes only from the user
    // leaving or confirming a field.
    KalanHKP();
    // The larger of the opener's type and the stored type decides which fields are shown. This
    // affects the display only; the invoice's type is not changed here.
    const int tip = std::max(FKurumTipi, int(f->KurumTipi()));
    const bool donemli = tip == rfktipMedical || tip == rfktipSgkManuel || tip == rfktipSgkOptik;
    edtDonem->setVisible(donemli);
    edtGrupBasligi->setVisible(tip == rfktipMedical || tip == rfktipSgkManuel);
    gbxOptik->setVisible(!FIsCetas && tip == rfktipSgkOptik);
    if (tip == rfktipSgkOptik)
        edtGrupBasligi->setVisible(false);
    // Offered only when the opener's type is rfktipHepsi and the invoice is not a Cetas one. While
    // hidden, the box keeps its index, and SaveEntity still stores it.
    const bool kdvDurumu = FKurumTipi == rfktipHepsi && !FIsCetas;
    cbxKdvDurumu->setVisible(kdvDurumu);
    lblKdvDurumu->setVisible(kdvDurumu);
    // Has to stay last: the fields filled above are not the user's changes and must not leave the
    // dialog marked as modified.
    InputControlManager()->SetModified(false);
}

// The delivery method matters only for e-Arşiv, and the mail address only for e-Arşiv sent
// electronically. With e-Fatura selected all four widgets are hidden, yet their values stay and
// are still saved.
void TFKurumFaturasi::EBelgeAlanlari()
{
    const bool earsiv = cbxEBelgeTipi->currentIndex() == ebtEArsiv;
    const bool elektronik = earsiv && cbxEBelgeGonderimSekli->currentIndex() == bgsElektronik;
    lblGonderimSekli->setVisible(earsiv);
    cbxEBelgeGonderimSekli->setVisible(earsiv);
    lblMail->setVisible(elektronik);
    edtEMail->setVisible(elektronik);
}

// Reacts to a newly chosen institution: fee and total first, then the mail address, then the
// e-invoice check. Clearing the choice also comes here, with kurum null.
void TFKurumFaturasi::KurumSecildi()
{
    TKurum *kurum = SeciliKurum();
    TResmiFatura *f = FService->Entity();
    if (!f)
        return;
    // Only these two types have their fee recalculated. The total is recalculated only while the
    // invoice has no id, so a stored invoice keeps its amount when its institution changes.
    if (f->KurumTipi() == rfktipHepsi || f->KurumTipi() == rfktipSgkOptik) {
        HizmetBedeliYaz(kurum, sedReceteSayisi->value());
        if (f->Id() <= 0)
            cedFaturaTutar->SetValue(
                KurumFaturasi::FaturaTutari(kurum, FFaturaTutar, cedHizmetBedeli->Value().toDouble(), FFiyatFarki));
    }
    if (kurum)
        edtEMail->setText(kurum->Email());
    const TEFaturaKullanimTipi tip = FService->ProgramParametreleri().EFaturaKullanimTipi;
    // Only these two integrators are asked; with any other setting the e-document type stays free
    // for the user to choose.
    if (!kurum || (tip != efktDigitalPlanet && tip != efktEFinans))
        return;
    // Asked once the institution is chosen; a registered one takes e-invoices.
    if (!kurum->EFaturaKullanicisi()) {
        // Kontrol receives the institution itself and may mark it, which is why the flag is read
        // again afterwards. The card is saved only when the mark was set, so the next choice of it
        // skips the query.
        EFaturaMukellefi::Kontrol(tip, *kurum, kurum->VergiNosu());
        if (kurum->EFaturaKullanicisi())
            FKurumService->Save(kurum);
    }
    if (kurum->EFaturaKullanicisi())
        cbxEBelgeTipi->setCurrentIndex(ebtEFatura);
    cbxEBelgeTipi->setEnabled(false);
}

// Copies the fields into the entity, lets a fetched Cetas record override them, then saves.
// Leaving early skips FinishSave, so nothing is written when no institution is chosen.
void TFKurumFaturasi::SaveEntity()
{
    TKurum *kurum = SeciliKurum();
    if (!kurum) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        return;
    }
    TResmiFatura *f = FService->Entity();
    f->SetCari(kurum);
    f->SetFisTipi(rftipKurum);
    // Only an unset type takes the opener's value; a type already stored on the invoice is kept.
    if (f->KurumTipi() == rfktipHepsi)
        f->SetKurumTipi(TResmiFaturaKurumTipi(FKurumTipi));
    f->SetTarih(GunBasi(dedTarih->Date()));
    f->SetSeriNo(edtSeriNo->text());
    f->SetNo(sedFaturaNo->value());
    f->SetNetTutar(cedFaturaTutar->Value().toDouble());
    f->SetToplamTutar(cedFaturaTutar->Value().toDouble());
    f->SetDokumNo(edtDokumNo->text());
    f->SetAciklama(edtGrupBasligi->text());
    f->SetDonem(edtDonem->text());
    f->SetDonemTarih(GunBasi(dedDonemTarih->Date()));
    f->SetReceteSayisi(sedReceteSayisi->value());
    f->SetHKPTutari(cedHKPTutar->Value().toDouble());
    f->SetHastadanAlinan(cedHastadanAlinan->Value().toDouble());
    f->SetMuayeneUcreti(cedMuayeneUcreti->Value().toDouble());
    f->SetHizmetBedeli(cedHizmetBedeli->Value().toDouble());
    f->SetHizmetBedeliKdv(cedHizmetBedeliKDV->Value().toDouble());
    f->SetKDVTutar(cedKdvTutar->Value().toDouble());
    f->SetKDVTutar10(cedKdvTutar10->Value().toDouble());
    f->SetKDVTutar18(cedKdvTutar18->Value().toDouble());
    f->SetKDVTutar20(cedKdvTutar20->Value().toDouble());
    f->SetNotlar(memoNotlar->toPlainText().toUtf8());
    // A combo box without a selection has index -1, which is no enum value; it is raised to 0, the
    // first item.
    f->SetEBelgeTipi(TEBelgeTipi(std::max(0, cbxEBelgeTipi->currentIndex())));
    f->SetEBelgeGonderimSekli(TEBelgeGonderimSekli(std::max(0, cbxEBelgeGonderimSekli->currentIndex())));
    f->SetKdvDurumu(TKdvDurumu(std::max(0, cbxKdvDurumu->currentIndex())));
    f->SetCetasToplamKamuOdenen(cedKamuOdenen->Value().toDouble());
    f->SetCetasToplamIskontoDusmus(cedIskontoDusmus->Value().toDouble());
    f->SetCetasToplamIskontoKdvDusmus(cedIskontoKdvDusmus->Value().toDouble());
    f->SetCetasToplamIskonto(cedIskonto->Value().toDouble());
    f->SetCetasToplamKdv(cedKdv->Value().toDouble());
    f->SetCetasToplamFiyatFarki(cedFiyatFarki->Value().toDouble());
    f->SetOptikGrupBaslik1(edtOptikGrupBaslik[0]->text());
    f->SetOptikGrupBaslik2(edtOptikGrupBaslik[1]->text());
    f->SetOptikGrupBaslik3(edtOptikGrupBaslik[2]->text());
    f->SetOptikGrupTutar1(cedOptikGrupTutar[0]->Value().toDouble());
    f->SetOptikGrupTutar2(cedOptikGrupTutar[1]->Value().toDouble());
    f->SetOptikGrupTutar3(cedOptikGrupTutar[2]->Value().toDouble());
    // Set once CetasaKaydet or CetastanGuncelle has fetched a record. The block must follow the
    // setters above, so that the Cetas amounts, date and type replace those read from the fields.
    if (FCetasFatura) {
        f->SetCetasAciklama(FCetasFatura->Aciklama);
        f->SetCetasOnayDurum(FCetasFatura->OnayDurum);
        f->SetCetasFaturaId(FCetasFatura->FaturaId);
        // The typed invoice date stands when Cetas returned no valid one.
        if (FCetasFatura->FaturaTarihi.isValid())
            f->SetTarih(FCetasFatura->FaturaTarihi);
        f->SetKurumTipi(rfktipCetas);
        f->SetCetasToplamKamuOdenen(FCetasFatura->ToplamKamuOdenen);
        f->SetCetasToplamIskontoDusmus(FCetasFatura->ToplamIskontoDusmus);
        f->SetCetasToplamIskontoKdvDusmus(FCetasFatura->ToplamIskontoKdvDusmus);
        f->SetCetasToplamIskonto(FCetasFatura->ToplamIskonto);
        // The service fee's VAT is added to the general VAT, as in CetasTutarlari: 80 and 20 are
        // stored as 100. Both places must use the same sum, or the saved value would differ from
        // the one shown.
        f->SetCetasToplamKdv(FCetasFatura->ToplamKdv + FCetasFatura->ToplamHizmetBedeliKdv);
        f->SetCetasToplamFiyatFarki(FCetasFatura->ToplamFiyatFarki);
        f->SetToplamTutar(FCetasFatura->ToplamFaturaTutari);
        f->SetNetTutar(FCetasFatura->ToplamFaturaTutari);
    }
    // The due dates are passed to the service and not to the entity, so they have to be set before
    // Save.
    FService->VadeTarihi = GunBasi(dedVadeTarihi->Date());
    FService->HKPVadeTarihi = GunBasi(dedHKPVadeTarihi->Date());
    // The typed address goes into the institution's card with the invoice.
    FService->CariEMail = edtEMail->text();
    // What the save raises is shown by the base; the dialog stays open.
    FService->Save();
    // A new invoice has its id only after Save. Keeping it lets IptalEt work on the saved invoice.
    FResmiFaturaID = f->Id();
    InputControlManager()->SetModified(false);
    FinishSave(f->Id());
}

void TFKurumFaturasi::IptalEt()
{
    // An invoice that was not saved has nothing to cancel, and the id test keeps the call from
    // being made for it. A cancellation that does not succeed leaves the button as it was.
    if (FResmiFaturaID <= 0 || !KurumFaturaIptal::IptalEt(*FService, FResmiFaturaID))
        return;
    btnIptal->setEnabled(false);
}

// Shows the fetched record in the fields. FCetasFatura must be set, as it is dereferenced without
// a check; both callers assign it first.
void TFKurumFaturasi::CetasTutarlari(bool aNotlariTemizle)
{
    const KurumFaturasi::TCetasFatura &c = *FCetasFatura;
    // Rounded for display only; while FCetasFatura is held, SaveEntity stores the unrounded total
    // from the record.
    cedFaturaTutar->SetValue(Tools::RoundDecimal(c.ToplamFaturaTutari, 2));
    cedKdvTutar->SetValue(c.Kdv10);
    cedKdvTutar18->SetValue(c.Kdv20);
    cedHizmetBedeli->SetValue(c.ToplamHizmetBedeli);
    cedHizmetBedeliKDV->SetValue(c.ToplamHizmetBedeliKdv);
    cedIskontoKdvDusmus->SetValue(c.ToplamIskontoKdvDusmus);
    cedIskonto->SetValue(c.ToplamIskonto);
    cedKdv->SetValue(c.ToplamKdv + c.ToplamHizmetBedeliKdv);
    cedFiyatFarki->SetValue(c.ToplamFiyatFarki);
    // An update empties the whole memo first, the user's own notes included, so the two fee lines
    // do not pile up. The first registration appends them to what is there.
    if (aNotlariTemizle)
        memoNotlar->clear();
    memoNotlar->appendPlainText(QStringLiteral("Reçete hizmet bedeli KDV Dahil Toplam Tutar : ")
                                + QString::number(c.ToplamHizmetBedeli));
    memoNotlar->appendPlainText(QStringLiteral("Reçete hizmet bedeli KDV Tutar : ") + QString::number(c.ToplamHizmetBedeliKdv));
}

// Works in two steps: register the prescriptions, then read the new invoice back for its amounts.
// Both Cetas functions must be available before the first step starts, since the second depends on
// it.
void TFKurumFaturasi::CetasaKaydet()
{
    const KurumFaturasi::TCetasFaturaIslemleri &cetas = *KurumFaturasi::Cetas;
    if (!cetas.FaturaKayit || !cetas.GetFaturaById)
        return;
    if (!SeciliKurum()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        return;
    }
    // The opener's institution supplies the Cetas id when one was given, otherwise the chosen one
    // does. An institution that cannot be found gives id 0.
    const TKurum *cezaevi = FKurumId > 0 ? FKurumService->GetById(FKurumId) : SeciliKurum();
    const int cezaeviId = cezaevi ? cezaevi->CetasId() : 0;
    // The opener passes the address of its own QList<int> as a number, so that list must still
    // exist when this button is pressed. Without an address an empty list is sent.
    const QList<int> receteler =
        FCetasReceteIdListPointer ? *reinterpret_cast<const QList<int> *>(FCetasReceteIdListPointer) : QList<int>{};
    const KurumFaturasi::TCetasCevap kayit = cetas.FaturaKayit(receteler, cezaeviId);
    if (kayit.Status == 1) {
        const QDateTime simdi = QDateTime::currentDateTime();
        FCetasFatura = std::make_unique<KurumFaturasi::TCetasFatura>(
            cetas.GetFaturaById(kayit.FaturaId, cezaeviId, simdi, simdi));
        if (FCetasFatura->Status == 1) {
            KurumFaturaIptal::Bildir(QStringLiteral("CETAS Başarılı!"),
                                     kayit.Aciklama + QStringLiteral("\r\nFatura Tutarı : ")
                                         + QString::number(Tools::RoundDecimal(FCetasFatura->ToplamFaturaTutari, 2)),
                                     TNotification::SuccessRgb, 5);
            CetasTutarlari(false);
            Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Fatura CETAS'a Kaydedildi"));
        } else {
            KurumFaturaIptal::Bildir(QStringLiteral("CETAS Hata!"),
                                     QStringLiteral("Fatura CETAS'a kaydedildi. Fakat sistemden alınamadı."),
                                     TNotification::ErrorRgb, 5);
            // Drops the record that could not be read, so SaveEntity does not copy its contents
            // over the typed values.
            FCetasFatura.reset();
        }
    } else {
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Hata!"), kayit.Aciklama, TNotification::ErrorRgb, 5);
    }
    // What was registered (or not) is kept here too.
    btnSaveClick();
}

// Fetches an already registered invoice again and saves the result. Every early return comes
// before FCetasFatura is replaced, so a refusal or failure changes neither the fields nor the
// stored invoice.
void TFKurumFaturasi::CetastanGuncelle()
{
    const KurumFaturasi::TCetasFaturaIslemleri &cetas = *KurumFaturasi::Cetas;
    if (!cetas.GetFaturaById)
        return;
    const TKurum *kurum = SeciliKurum();
    if (!kurum) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        return;
    }
    const TResmiFatura *f = FService->Entity();
    if (!f || f->CetasFaturaId() < 1) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Cetas sisteminden fatura bilgilerini alabilmek için, "
                                                                    "öncelikle fatura cetasa gönderilmiş olmalıdır."));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Fatura Cetas Sisteminden sorgulanıp güncellenecektir.\r\nOnaylıyor musunuz?"),
                                   mbNo))
        return;
    // The invoice's own date is given as both ends of the query. The answer is held in a local
    // until its status is known, so a failed query does not displace a record fetched earlier.
    auto c = std::make_unique<KurumFaturasi::TCetasFatura>(
        cetas.GetFaturaById(f->CetasFaturaId(), kurum->CetasId(), f->Tarih(), f->Tarih()));
    if (c->Status != 1) {
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Hata!"), c->Aciklama, TNotification::ErrorRgb, 5);
        return;
    }
    // The record must be in the member before the next call, which reads it from there; the save
    // at the end takes it from there too.
    FCetasFatura = std::move(c);
    CetasTutarlari(true);
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Fatura Güncellendi"));
    btnSaveClick();
}
