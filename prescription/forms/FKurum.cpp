/*
 * Builds and runs the editing card of one institution. The constructor lays the fields out on
 * pages; NewEntity and LoadEntity copy the entity held by FKurumService into the controls, and
 * SaveEntity copies them back and stores it. BagimlilikKurallari keeps dependent options in step,
 * and olaylar closes it while the controls are being filled, so that only later changes of a rate
 * or of the contribution calculation set FHKPHesTipiChange. That flag makes SaveEntity ask, once
 * the card is stored, whether prescriptions are to be recomputed.
 */
#include "prescription/forms/FKurum.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "prescription/EFaturaMukellefi.h"
#include "ui/ToolsControls.h"

#include <QRadioButton>
#include <QVBoxLayout>

using KartAlanlari::Ekle;

// Only controls that the rules or other methods touch are kept in members. The rest are reached
// through the form, by the mapper or by name, so renaming a field here also means changing each
// place that uses the name, such as the pairs in btnGIBClick.
TFKurum::TFKurum(QWidget *aOwner) : TFRepoKart(aOwner)
{
    setWindowTitle(QStringLiteral("Kurum Tanımları"));
    QFormLayout *l = KartAlanlari::Sayfa(this, QStringLiteral("Bilgileri"), true);
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkDurum"), QStringLiteral("Aktif"));
    edtKodu = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtKodu"), QStringLiteral("Kodu"));
    edtKodu->setMaxLength(13);
    edtAdi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtAdi"), QStringLiteral("Adı"));
    edtAdi->setMaxLength(255);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtYetkili"), QStringLiteral("Yetkili Kişi"));
    edtSaymanlik = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtSaymanlik"), QStringLiteral("Saymanlık Kodu"));
    edtSaymanlik->setMaxLength(20);
    Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("cedKrediLimiti"), QStringLiteral("Kredi Limiti"));
    chkVeresiye = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkVeresiye"), QStringLiteral("Veresiye"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiDairesi"), QStringLiteral("Vergi Dairesi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiNosu"), QStringLiteral("Vergi Nosu"))->setMaxLength(10);
    // FAdres works on the object manager of FKurumService. It is declared after the service in the
    // class, so it is destroyed before it; keep that member order.
    FAdres = std::make_unique<KartAlanlari::TKartAdresi>(FKurumService.ObjectManager(), l, QStringLiteral("Adres"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtPostakodu"), QStringLiteral("Posta Kodu"))->setMaxLength(15);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEMail"), QStringLiteral("E-Posta Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtWebAdresi"), QStringLiteral("Web Adresi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGLNNo"), QStringLiteral("GLN No"))->setMaxLength(13);
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedSozlesmeTarihi"), QStringLiteral("Sözleşme Tarihi"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtMerkezKodu"), QStringLiteral("Merkez Kodu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtIlKodu"), QStringLiteral("İl - İlçe Kodu"))->setMaxLength(2);
    // Has no caption of its own: the "İl - İlçe Kodu" label on the row above covers both
    // two-character parts.
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtIlceKodu"), QString())->setMaxLength(2);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEczaneKodu"), QStringLiteral("Eczane Kodu"))->setMaxLength(4);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm"), QStringLiteral("Cep Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon1"), QStringLiteral("İş Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon2"), QStringLiteral("Ev Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtFax"), QStringLiteral("Fax Numarası"));
    // The group boxes are built on FKurumService and collected in FGruplar, because the destructor
    // has to delete them itself.
    FGruplar << KartAlanlari::OzelGrupKutulari<TKurumOzelGrup1Provider, TKurumOzelGrup2Provider, TKurumOzelGrup3Provider>(
        l, QStringLiteral("lcbOzelGrup"), FKurumService,
        KartAlanlari::OzelGrupAdlari(&TEczaneParametreleri::KurumOzelGrup1, &TEczaneParametreleri::KurumOzelGrup2,
                                     &TEczaneParametreleri::KurumOzelGrup3));

    QFormLayout *a = KartAlanlari::Sayfa(this, QStringLiteral("Ayarlar"));
    // Names and captions are parallel lists joined by index, so they must keep the same length and
    // order. Index 4, for instance, pairs sedOzelKurumaIndirim with "Özel Katılım Paylıda (%)
    // Kurum İndirimi".
    const QStringList oranlar{QStringLiteral("sedIlacKurumaIndirim"), QStringLiteral("sedIlacCalisanHKP"),
                              QStringLiteral("sedIlacEmekliHKP"),     QStringLiteral("sedIlacDigerHKP"),
                              QStringLiteral("sedOzelKurumaIndirim"), QStringLiteral("sedOzelCalisanHKP"),
                              QStringLiteral("sedOzelEmekliHKP"),     QStringLiteral("sedOzelDigerHKP")};
    const QStringList basliklar{QStringLiteral("İlaçta (%) Kurum İndirimi"), QStringLiteral("İlaçta (%) Çalışan"),
                                QStringLiteral("İlaçta (%) Emekli"), QStringLiteral("İlaçta (%) Diğer"),
                                QStringLiteral("Özel Katılım Paylıda (%) Kurum İndirimi"),
                                QStringLiteral("Özel Katılım Paylıda (%) Çalışan"),
                                QStringLiteral("Özel Katılım Paylıda (%) Emekli"),
                                QStringLiteral("Özel Katılım Paylıda (%) Diğer")};
    for (int i = 0; i < oranlar.size(); ++i) {
        auto *oran = Ekle<TNorvik_cxSpinEdit>(a, oranlar.at(i), basliklar.at(i));
        // Range and decimals are set before the connection below, so setting up the field cannot
        // count as a change of a rate.
        oran->setRange(0, 100);
        oran->setDecimals(2);
        connect(oran, &QDoubleSpinBox::valueChanged, this, [this, oran] { BagimlilikKurallari(oran); });
        Oranlar << oran;
    }
    Ekle<TNorvik_cxTextEdit>(a, QStringLiteral("edtCalisanIzahi"), QStringLiteral("Çalışan"))->setMaxLength(10);
    Ekle<TNorvik_cxTextEdit>(a, QStringLiteral("edtEmekliIzahi"), QStringLiteral("Emekli"))->setMaxLength(10);
    Ekle<TNorvik_cxTextEdit>(a, QStringLiteral("edtDigerIzahi"), QStringLiteral("Diğer"))->setMaxLength(10);
    chkHizmetBedeliAlinsin = Ekle<TNorvik_cxCheckBox>(a, QStringLiteral("chkHizmetBedeliAlinsin"),
                                                      QStringLiteral("Hizmet Bedeli Alınsın"));
    cedHizmetBedeli = Ekle<TNorvik_cxCurrencyEdit>(a, QStringLiteral("cedHizmetBedeli"), QString());
    sedHizmetBedeliKdv = Ekle<TNorvik_cxSpinEdit>(a, QStringLiteral("sedHizmetBedeliKdv"), QStringLiteral("Kdv %"));
    sedHizmetBedeliKdv->setRange(0, 100);
    sedHizmetBedeliKdv->setDecimals(0);

    QFormLayout *s = KartAlanlari::Sayfa(this, QStringLiteral("Seçenekler"));
    auto *odeme = Ekle<TNorvik_cxSpinEdit>(s, QStringLiteral("sedTahOdemeSuresi"),
                                           QStringLiteral("Kurum Tahmini Ödeme Süresi (Gün)"));
    odeme->setRange(0, 9999);
    odeme->setDecimals(0);
    // A number field like the one above, in spite of its chk prefix; the name is what other code
    // finds it by.
    auto *hkpOdeme = Ekle<TNorvik_cxSpinEdit>(s, QStringLiteral("chkHKPTahOdemeSuresi"),
                                              QStringLiteral("Has. Kat. Payı Tahmini Ödeme Süresi (Gün)"));
    hkpOdeme->setRange(0, 9999);
    hkpOdeme->setDecimals(0);
    // mid(1) drops the first caption of the enumeration, so combo index 0 shows its second value.
    // cbxHkpHesapSekli below takes the full list, where index and caption position agree.
    const QStringList yuvarlama = EnumCaptions<TYuvarlamaTipi>().mid(1);
    enumCombo(s, QStringLiteral("cbxHKPYuvTipi"), QStringLiteral("Hasta Katılım Payı Yuvarlama Tipi"), yuvarlama);
    cbxKrmFiyYuvTipi = enumCombo(s, QStringLiteral("cbxKrmFiyYuvTipi"),
                                 QStringLiteral("Kurum Fiyatı Hesaplanırken Yuvarlama Tipi"), yuvarlama);
    cbxHkpHesapSekli = enumCombo(s, QStringLiteral("cbxHkpHesapSekli"), QStringLiteral("Hasta Katılım Payının Hesabı"),
                                 EnumCaptions<THKPHesapSekli>());
    // Connected only after enumCombo has filled the list: adding the first items moves the current
    // index from -1 to 0, and FOlaylarAcik is already true here, so an earlier connection would
    // set FHKPHesTipiChange on an untouched card.
    connect(cbxHkpHesapSekli, &QComboBox::currentIndexChanged, this, [this] { BagimlilikKurallari(cbxHkpHesapSekli); });
    chkKamuIndirim = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkKamuIndirim"), QStringLiteral("Kamu İndirimi Kullan"));
    // clicked comes from the user only, not from setChecked, so filling the card does not start
    // this rule; NewEntity and LoadEntity run it through the nullptr call instead.
    connect(chkKamuIndirim, &QCheckBox::clicked, this, [this] { BagimlilikKurallari(chkKamuIndirim); });
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkHareketiYuvarla"),
                             QStringLiteral("Yuvarlamalar Reçete Kalemi Bazında Olsun"));
    chkUcuzMuadil = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkUcuzMuadil"), QStringLiteral("Ucuz Eşdeğer Uygulaması"));
    chkDokKurumFiyat = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkDokKurumFiyat"),
                                                QStringLiteral("Dökümlerde Kurum Fiyatı Dikkate Alınsın"));
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFFKurumdanAl"), QStringLiteral("Fiyat Farkını Kurumdan Al"));
    auto *maks = Ekle<TNorvik_cxSpinEdit>(s, QStringLiteral("sedFatMaxRecSayisi"),
                                          QStringLiteral("Faturadaki Maksimum Reçete (Adet)"));
    maks->setRange(0, 9999);
    maks->setDecimals(0);
    enumCombo(s, QStringLiteral("cbxDokumSiralamaTipi"), QStringLiteral("Reçete Bilgisi Sırası"),
              EnumCaptions<TRecBilgiSirasi>().mid(1));
    chkFaturadaKDVAyrimi = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFaturadaKDVAyrimi"),
                                                    QStringLiteral("H. K. Payı ve İskontodan Önce KDV Düşülsün"));
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFaturaYuvarla"), QStringLiteral("Fatura Tutarı Yuvarlansın"));
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFaturaRecBilgisi"), QStringLiteral("Faturada Reçete Bilgisi Görünsün"));
    chkFaturadaKDVTutari = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFaturadaKDVTutari"),
                                                    QStringLiteral("KDV Tutarı Görünsün"));
    chkFaturaHesabiOzet = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFaturaHesabiOzet"), QStringLiteral(" Özet"));
    chkFatIthIskDetayi = Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkFatIthIskDetayi"),
                                                  QStringLiteral("İthalatçı İskonto Detayı"));
    enumCombo(s, QStringLiteral("cbxHastaTipi"), QStringLiteral("Varsayılan Hasta Tipi"),
              EnumCaptions<TRecHastaTipi>().mid(1));
    auto *gun = Ekle<TNorvik_cxSpinEdit>(s, QStringLiteral("sedRecKayitGunu"), QStringLiteral("Reçete Geçerlilik Süresi (Gün)"));
    gun->setRange(0, 999);
    gun->setDecimals(0);
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkRecFiyatKontrolu"),
                             QStringLiteral("Reçete Alış Tarihine Göre Fiyat Kontrolü Yapılsın"));
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkRecKayitDefteri"), QStringLiteral("Reçete Kayıt Defterine İşlensin"));
    Ekle<TNorvik_cxCheckBox>(s, QStringLiteral("chkSicilNoGoster"), QStringLiteral("Sigortalı Sicil No Bilgisi Görünsün"));

    QFormLayout *d = KartAlanlari::Sayfa(this, QStringLiteral("Döküm Ayarları"));
    Ekle<TNorvik_cxCheckBox>(d, QStringLiteral("chkRecKarekodGoster"), QStringLiteral("Karekod Bilgileri Görünsün"));
    Ekle<TNorvik_cxCheckBox>(d, QStringLiteral("chkRecTaniBilgiGoster"), QStringLiteral("Tanı Bilgileri Görünsün"));
    for (int i = 1; i <= 3; ++i)
        Ekle<TNorvik_cxTextEdit>(d, QStringLiteral("edtSutunIzah%1").arg(i), QStringLiteral("İzah %1.").arg(i));
    // l is still the first page, so this group goes under "Bilgileri" although the other pages
    // already exist.
    KartAlanlari::EFaturaGrubu(l);
    Ekle<TNorvik_cxMemo>(KartAlanlari::Sayfa(this, QStringLiteral("Notlar")), QStringLiteral("reNotlar"), QString());

    // The recomputation question after a change of the rates.
    pnlHesapla = new QWidget(this);
    // Stays a hidden child of the card until ReceteOranHesaplamaSor puts it in a dialog.
    pnlHesapla->setObjectName(QStringLiteral("pnlHesapla"));
    pnlHesapla->hide();
    auto *h = new QVBoxLayout(pnlHesapla);
    h->addWidget(new QLabel(QStringLiteral("Kuruma ait indirim oranları ve / veya Hasta katılım payı oranlarındaki \r\n"
                                           "değişikliğe göre, Faturasız reçeteler yeniden hesaplanacaktır."),
                            pnlHesapla));
    const QStringList secenekler{QStringLiteral("Sadece bu ay ve bir önceki ay reçeteleri güncellensin"),
                                 QStringLiteral("Hepsi güncellensin"),
                                 QStringLiteral("Faturasız reçeteler güncellenmeden kayıt edilsin")};
    // The index of a button is its meaning: ReceteOranHesaplamaSor returns it and SaveEntity casts
    // it to ReceteOranHesaplama::TSecim. Adding or moving a caption must follow that enumeration.
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *rb = new QRadioButton(secenekler.at(i), pnlHesapla);
        rb->setObjectName(QStringLiteral("rbHesapla%1").arg(i));
        h->addWidget(rb);
    }

    QAction *gib = AddButton(QStringLiteral("btnGIB"), QStringLiteral("Adres Sorgula"));
    TWindowRegistry::Instance().BindAction(gib, KartAlanlari::AdresSorgusuPenceresi);
    connect(gib, &QAction::triggered, this, [this] { RunUserAction([this] { btnGIBClick(); }); });
    KartAlanlari::KayitEylemleri(this, {QStringLiteral("actKurumRecete"), QStringLiteral("actKurumHastaIlac")},
                                 [this] { return PublishContext(); }, {QStringLiteral("actKurumHastaIlac")});

    // Unlike clicked, toggled also fires when code changes the tick; while the mapper does so,
    // FOlaylarAcik holds the rule back.
    connect(chkHizmetBedeliAlinsin, &QCheckBox::toggled, this, [this] { BagimlilikKurallari(chkHizmetBedeliAlinsin); });
    // The condition holds only for an entity with id 0, a card not yet stored. A code that belongs
    // to a stored institution then opens that card in place of the new one; an unknown code
    // changes nothing.
    KartAlanlari::KodAramasi(edtKodu, [this] { return FKurumService.Entity() && FKurumService.Entity()->Id() == 0; },
                             [this](const QString &aKod) {
                                 if (const TKurum *k = FKurumService.GetByKod(aKod))
                                     LoadEntity(k->Id());
                             });
}

// The boxes were given FKurumService. Left to the QWidget base class they would be deleted only
// after the members, and so after the service; deleting them here keeps it alive for as long as
// they exist.
TFKurum::~TFKurum()
{
    qDeleteAll(FGruplar);
}

// Adds the captions in the order given, so the combo index is the position in aCaptions, not
// necessarily the enumeration value.
TNorvik_cxComboBox *TFKurum::enumCombo(QFormLayout *aLayout, const QString &aName, const QString &aCaption,
                                       const QStringList &aCaptions)
{
    auto *combo = Ekle<TNorvik_cxComboBox>(aLayout, aName, aCaption);
    combo->addItems(aCaptions);
    return combo;
}

// Opens or closes BagimlilikKurallari. It is a plain flag and not a counter, so an inner
// false/true pair would reopen the rules for the outer one.
void TFKurum::olaylar(bool aAcik)
{
    FOlaylarAcik = aAcik;
}

// aSender picks the groups of rules to run, and nullptr runs each group. The first checks run on
// every call, which the nested calls below rely on. With nullptr the change flag at the end is
// never set, so refreshing a card is not taken for an edit.
void TFKurum::BagimlilikKurallari(QObject *aSender)
{
    if (!FOlaylarAcik)
        return;
    // Only the enabled state follows the pharmacy parameter; without parameters it stays as it is.
    // The tick is not touched, and kamu below reads it even when the box is disabled.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        chkKamuIndirim->setEnabled(p->KrmIskUrunden);
    // An option that is not available must not stay ticked. The box is disabled further down, so
    // it is a nested call that gets here and clears it.
    if (!chkDokKurumFiyat->isEnabled())
        chkDokKurumFiyat->setChecked(false);
    const bool kamu = chkKamuIndirim->isChecked();
    if (!aSender || aSender == chkFaturaHesabiOzet) {
        // The detail is available only with the public discount and without the summary: kamu true
        // and chkFaturaHesabiOzet ticked gives true && false, so the box is disabled and cleared.
        chkFatIthIskDetayi->setEnabled(kamu && !chkFaturaHesabiOzet->isChecked());
        if (!chkFatIthIskDetayi->isEnabled())
            chkFatIthIskDetayi->setChecked(false);
    }
    if (!aSender) {
        // With the public discount on, VAT is not split off first: the option is disabled and
        // cleared, and showing the VAT amount becomes available.
        chkFaturadaKDVAyrimi->setEnabled(!kamu);
        if (!chkFaturadaKDVAyrimi->isEnabled()) {
            chkFaturadaKDVAyrimi->setChecked(false);
            chkFaturadaKDVTutari->setEnabled(true);
        }
    }
    if (!aSender || aSender == chkHizmetBedeliAlinsin) {
        // Only the enabled state changes; an amount or VAT rate already entered is kept when the
        // fee is switched off.
        cedHizmetBedeli->setEnabled(chkHizmetBedeliAlinsin->isChecked());
        sedHizmetBedeliKdv->setEnabled(chkHizmetBedeliAlinsin->isChecked());
    }
    if (!aSender || aSender == chkKamuIndirim) {
        chkDokKurumFiyat->setEnabled(kamu);
        cbxKrmFiyYuvTipi->setEnabled(kamu);
        chkUcuzMuadil->setEnabled(kamu);
        // Sets the detail to the same state as the discount for now; the nested call for
        // chkFaturaHesabiOzet then takes the tick back if the summary is on, so it has to come
        // afterwards.
        chkFatIthIskDetayi->setChecked(kamu);
        if (!chkUcuzMuadil->isEnabled())
            chkUcuzMuadil->setChecked(false);
        // Unticking the discount shows why these calls are needed: chkDokKurumFiyat has just been
        // disabled, and the opening check of the nested call clears it. None of the three senders
        // is chkKamuIndirim, so the recursion ends after one level.
        BagimlilikKurallari(chkFaturaHesabiOzet);
        BagimlilikKurallari(chkUcuzMuadil);
        BagimlilikKurallari(chkDokKurumFiyat);
    }
    // qobject_cast gives nullptr for a sender that is not a spin edit, and Oranlar holds no
    // nullptr, so check boxes never match. sedHizmetBedeliKdv is a spin edit but not in the list,
    // so it is no rate either. Nothing in this class clears the flag, not even loading another
    // card.
    if (Oranlar.contains(qobject_cast<TNorvik_cxSpinEdit *>(aSender)) || aSender == cbxHkpHesapSekli)
        FHKPHesTipiChange = true;
}

// Defaults are applied after the mapping, which would otherwise overwrite them with the values of
// the blank entity. The rules run once the defaults are in place, as they read the ticks.
void TFKurum::NewEntity()
{
    TFRepoKart::NewEntity();
    FKurumService.New();
    olaylar(false);
    TEntityControlMapper::mapEntityToControl(*FKurumService.Entity(), this);
    olaylar(true);
    KartAlanlari::VarsayilanSenaryo(this);
    chkVeresiye->setChecked(true);
    BagimlilikKurallari(nullptr);
    // Has to come last: mapping, defaults and rules all change controls, and none of that is an
    // edit by the user.
    InputControlManager()->SetModified(false);
}

void TFKurum::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FKurumService.Load(aId);
    // Loading is no change of the rates.
    olaylar(false);
    TEntityControlMapper::mapEntityToControl(*FKurumService.Entity(), this);
    olaylar(true);
    // Must follow olaylar(true), as the call returns at once while the rules are closed. It brings
    // the enabled states in line with the values just loaded.
    BagimlilikKurallari(nullptr);
    InputControlManager()->SetModified(false);
}

// Stores first and asks about the recomputation afterwards, so whatever the answer, the card is
// saved. The id is read from the entity after Save, when a new card no longer has to rely on the 0
// it started with.
void TFKurum::SaveEntity()
{
    TKurum *k = FKurumService.Entity();
    TEntityControlMapper::mapControlToEntity(this, *k);
    // Checks the entity and not the controls, so it must stand after the mapping and before Save.
    EFaturaMukellefi::Kontrol(EFaturaMukellefi::Entegrator(), *k, k->VergiNosu());
    FKurumService.Save();
    if (FHKPHesTipiChange) {
        // The card is stored: a recomputation that cannot run is told, never undoes it.
        const int secim = ReceteOranHesaplamaSor();
        // -1 from a cancelled dialog and the third choice both pass by here: the prescriptions
        // stay as they are and the save is completed normally.
        if (secim == ReceteOranHesaplama::sBuAyVeOncekiAy || secim == ReceteOranHesaplama::sHepsi) {
            try {
                ReceteOranHesaplama::Hesapla(k->Id(), ReceteOranHesaplama::TSecim(secim));
            } catch (const Exception &e) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
            }
        }
    }
    InputControlManager()->SetModified(false);
    FinishSave(k->Id());
}

int TFKurum::ReceteOranHesaplamaSor()
{
    // Preselects "no update" each time, so a choice from an earlier save is not carried over and
    // confirming without a choice recomputes nothing.
    pnlHesapla->findChild<QRadioButton *>(QStringLiteral("rbHesapla2"))->setChecked(true);
    if (!Tools::ShowControlForm(pnlHesapla, QStringLiteral("Reçete Oran Hesaplama"), QStringLiteral("&Hesapla"),
                                QStringLiteral("&Vazgeç"), {}, true, true))
        return -1;
    // Radio buttons with the same parent exclude each other, so at most one matches; with the
    // second one ticked the result is 1. The return after the loop covers the case of none being
    // ticked.
    for (int i = 0; i < 3; ++i)
        if (pnlHesapla->findChild<QRadioButton *>(QStringLiteral("rbHesapla%1").arg(i))->isChecked())
            return i;
    return ReceteOranHesaplama::sGuncelleme;
}

// Writes the context in both cases, so a new card replaces the id of an earlier institution with
// -1.
bool TFKurum::PublishContext()
{
    const TKurum *k = FKurumService.Entity();
    TBStringList &context = GlobalContextList();
    const bool kayitli = k && k->Id() > 0;
    context.SetValue(QStringLiteral("ActiveKurumID"), QString::number(kayitli ? k->Id() : -1));
    // Taken from the edit field, so a name typed but not yet saved is published too.
    context.SetValue(QStringLiteral("ActiveKurumIsmi"), edtAdi->text());
    return kayitli;
}

// Each pair joins a field of the answer to the name of the control that receives it, so the second
// names must match those given in the constructor.
void TFKurum::btnGIBClick()
{
    KartAlanlari::AdresSorgula(this, *FAdres, QString(),
                               {{QStringLiteral("Unvan"), QStringLiteral("edtAdi")},
                                {QStringLiteral("VKN"), QStringLiteral("edtVergiNosu")},
                                {QStringLiteral("VergiDairesiAdi"), QStringLiteral("edtVergiDairesi")}});
}
