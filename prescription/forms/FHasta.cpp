/*
 * Builds the patient card, moves a patient between the service's current entity and the controls,
 * and opens the windows that belong to the patient. The institution, the head of family and the
 * photo are set and read by hand beside the mapper. Blood-pressure rows take another path: the
 * grid model works on a row source that writes through its own service at once, without waiting
 * for SaveEntity. That source holds a pointer to the current patient, so the model is closed
 * before the patient changes or the card is destroyed, and it is opened again when its page is
 * next selected. Buttons that need a stored patient do nothing while the Id is 0.
 */
#include "prescription/forms/FHasta.h"

#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include "db/SeriBilgileriRaporu.h"

#include "common/BStringList.h"
#include "common/TextCodec.h"
#include "common/widgets/ToolsWindows.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/TansiyonTakip.h"
#include "data/TansiyonTakipService.h"
#include "data/YetkiManager.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QHBoxLayout>
#include <QToolButton>

using KartAlanlari::Ekle;
using namespace kalmora::ui;

namespace {

// The section under which both the right to correct and the right to delete measurements are
// checked.
const QString HastaBolumu = QStringLiteral("tanımlar.hastatanımları");

// The patient's measurements; a posted row is stored at once, a changed or
// deleted one needs the user's right.
class TTansiyonSatirlari : public TNesneSatirlari<TTansiyonTakip> {
public:
    TTansiyonSatirlari(TTansiyonTakipService &aService, THasta *aHasta) : FService(aService), FHasta(aHasta)
    {
        // A missing or unsaved patient has no measurements to read, so the list starts empty.
        if (FHasta && FHasta->Id() > 0)
            FNesneler = FService.GetAllListByHastaId(FHasta->Id());
    }
    // The order is a contract: Satir returns its values in it and Post reads them by position, 1
    // for Tarih up to 4 for Notlar. A field added in the middle shifts those indexes, and the
    // columns in TansiyonListesiniYukle follow the same order.
    QList<TGridField> Fields() const override
    {
        return {{QStringLiteral("Id"), false, true, true}, {QStringLiteral("Tarih")}, {QStringLiteral("BuyukTansiyon")},
                {QStringLiteral("KucukTansiyon")}, {QStringLiteral("Notlar")}};
    }
    QVariantList Satir(const TTansiyonTakip &t) const override
    {
        return {t.Id(), t.Tarih(), t.BuyukTansiyon(), t.KucukTansiyon(), t.Notlar()};
    }
    // Stores one row and returns its values as the service now holds them, so that a new row gets
    // its Id and a filled-in date.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // A measurement is stored under its patient, so the patient must have an Id first;
        // throwing here leaves nothing half stored.
        if (!FHasta || FHasta->Id() <= 0)
            throw Exception(QStringLiteral("Tansiyon bilgisi girmek için önce hastayı kaydediniz."));
        // A null entry is a row that has not been stored yet. Entering it needs no right; changing
        // a stored one does.
        TTansiyonTakip *kayit = FNesneler.at(aRow);
        if (kayit)
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, HastaBolumu);
        // An empty or unreadable date becomes the present moment, so a measurement is not stored
        // without one.
        QDateTime tarih = aValues.value(1).toDateTime();
        if (!tarih.isValid())
            tarih = QDateTime::currentDateTime();
        // The last argument selects the record: the Id of a stored row, or 0 for a new one.
        FService.AddUpdateTansiyonTakip(FHasta, tarih, aValues.value(2).toDouble(), aValues.value(3).toDouble(),
                                        aValues.value(4).toString(), kayit ? kayit->Id() : 0);
        kayit = FService.Entity();
        // The entry is no longer null, so a second post of the same row updates this record
        // instead of adding another, and then also needs the right to correct.
        FNesneler[aRow] = kayit;
        return Satir(*kayit);
    }
    // Removes a row. The right is checked before anything is touched, so an exception from the
    // check leaves both record and row in place. A row that was never stored is just dropped from
    // the list.
    void Delete(int aRow) override
    {
        TTansiyonTakip *kayit = FNesneler.at(aRow);
        if (kayit) {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, HastaBolumu);
            FService.Delete(kayit);
        }
        FNesneler.removeAt(aRow);
    }

private:
    // Borrowed from the card, as is the patient: the model must let go of this source before
    // either of them goes.
    TTansiyonTakipService &FService;
    THasta *FHasta;
};

} // namespace

TFHasta::TFHasta(QWidget *aOwner) : TFRepoKart(aOwner)
{
    setWindowTitle(QStringLiteral("Hasta Tanımları"));
    FGenel = KartAlanlari::Sayfa(this, QStringLiteral("Genel"), true);
    QFormLayout *l = FGenel;
    edtKodu = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtKodu"), QStringLiteral("Kodu / T.C. Kimlik No"));
    edtTcKimlikNo = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTcKimlikNo"), QString());
    edtAdi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtAdi"), QStringLiteral("Adı - Soyadı"));
    edtSoyadi = Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtSoyadi"), QString());
    Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkDurum"), QStringLiteral("Aktif"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedDogumTarihi"), QStringLiteral("Doğum Tarihi"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedEvlilikTarihi"), QStringLiteral("Evlilik Tarihi"));
    Ekle<TNorvik_cxDateEdit>(l, QStringLiteral("dedOzelTarih"), QStringLiteral("Özel Tarih"));
    // A plain combo box with the institution's id as item data; LoadEntity and SaveEntity
    // translate between that id and the TKurum object.
    sbeKurumKart = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("sbeKurumKart"), QStringLiteral("Kurum Adı"));
    cbxHastaTipi = Ekle<TNorvik_cxComboBox>(l, QStringLiteral("cbxHastaTipi"), QStringLiteral("Hasta Tipi"));
    // The first caption is left out, so box index 0 stands for the second caption of the enum.
    cbxHastaTipi->addItems(EnumCaptions<TRecHastaTipi>().mid(1));
    // The head of family is searched among the patients as it is typed.
    sbeAileReisi = Ekle<TNorvik_cxSearchButtonEdit>(l, QStringLiteral("sbeAileReisi"), QStringLiteral("Aile Reisi"));
    sbeAileReisi->SetProvider(std::make_shared<THastaSearchButtonProvider>(FHastaService));
    FGruplar << KartAlanlari::OzelGrupKutulari<THastaOzelGrup1Provider, THastaOzelGrup2Provider, THastaOzelGrup3Provider>(
        l, QStringLiteral("cbxOzelGrup"), FHastaService,
        KartAlanlari::OzelGrupAdlari(&TEczaneParametreleri::HastaOzelGrup1, &TEczaneParametreleri::HastaOzelGrup2,
                                     &TEczaneParametreleri::HastaOzelGrup3));
    FAdres = std::make_unique<KartAlanlari::TKartAdresi>(FHastaService.ObjectManager(), l);
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtPostakodu"), QStringLiteral("Posta Kodu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm"), QStringLiteral("Cep Telefonu 1"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtGsm2"), QStringLiteral("Cep Telefonu 2"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon1"), QStringLiteral("İş Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtTelefon2"), QStringLiteral("Ev Telefonu"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiDairesi"), QStringLiteral("Vergi Dairesi - No"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtVergiNosu"), QString());
    Ekle<TNorvik_cxCurrencyEdit>(l, QStringLiteral("cedKrediLimiti"), QStringLiteral("Kredi Limiti"));
    chkVeresiye = Ekle<TNorvik_cxCheckBox>(l, QStringLiteral("chkVeresiye"), QStringLiteral("Veresiye"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtUnvani"), QStringLiteral("Ünvanı"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtSicilNo"), QStringLiteral("Sicil No"));
    Ekle<TNorvik_cxTextEdit>(l, QStringLiteral("edtEMail"), QStringLiteral("E-Mail"));
    KartAlanlari::EFaturaGrubu(l);
    FResim = new KartAlanlari::TKartResmi(l, ikHasta, [this] { InputControlManager()->SetModified(true); });

    // The patient's lists and documents, each opened by class name.
    auto *dugmeler = new QHBoxLayout;
    // The fourth argument names the window that the button opens. The copy button opens none and
    // passes an empty name.
    dugmeler->addWidget(KartAlanlari::PencereDugmesi(tsGenel(), QStringLiteral("btnTeslimTC"), QStringLiteral("Teslim TC"),
                                                     EReceteKimlikPenceresi(), [this] { btnTeslimTCClick(); }));
    dugmeler->addWidget(KartAlanlari::PencereDugmesi(tsGenel(), QStringLiteral("btnEReceteler"), QStringLiteral("E-Reçeteler"),
                                                     EReceteKimlikPenceresi(), [this] { btnERecetelerClick(); }));
    dugmeler->addWidget(KartAlanlari::PencereDugmesi(tsGenel(), QStringLiteral("btnTCKopyala"), QStringLiteral("TC Kopyala"),
                                                     QString(), [this] { Tools::CopyToMemory(edtTcKimlikNo->text()); }));
    dugmeler->addWidget(KartAlanlari::PencereDugmesi(tsGenel(), QStringLiteral("btnCariDurum"), QStringLiteral("Cari Durum"),
                                                     CariHareketPenceresi(), [this] { btnCariDurumClick(); }));
    dugmeler->addWidget(KartAlanlari::PencereDugmesi(tsGenel(), QStringLiteral("btnBorcIlacDurum"),
                                                     QStringLiteral("Borç İlaç Durum"), BorcIlacPenceresi(),
                                                     [this] { btnBorcIlacDurumClick(); }));
    l->addRow(dugmeler);
    // Blood pressure: its own page, read when first shown.
    FTansiyonService = std::make_unique<TTansiyonTakipService>(FHastaService.ObjectManager());
    QFormLayout *tansiyon = KartAlanlari::Sayfa(this, QStringLiteral("Tansiyon Takip"));
    // The layout's parent widget is the page itself, kept to recognise the tab when it is
    // selected.
    tsTansiyonTakip = tansiyon->parentWidget();
    FTansiyon = new TGridModel(this);
    grdTansiyon = new TNorvik_cxGrid(tsTansiyonTakip);
    grdTansiyon->setObjectName(QStringLiteral("grdTansiyon"));
    tansiyon->addRow(grdTansiyon);
    // A new measurement is dated now.
    connect(FTansiyon, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // Applies to a freshly inserted row whose date is still empty, so a date already there is
        // kept. Column 1 is Tarih.
        if (aState == TDataSetState::dsInsert && FTansiyon->EditRow() >= 0
            && FTansiyon->FieldValue(FTansiyon->EditRow(), QStringLiteral("Tarih")).isNull())
            FTansiyon->SetValue(1, QDateTime::currentDateTime());
    });
    // An inactive model means the measurements of the current patient have not been read.
    // NewEntity and LoadEntity close it, so the next switch to this page reads them for the new
    // patient; going back and forth with the same patient does not read again.
    connect(PageControl(), &QTabWidget::currentChanged, this, [this] {
        if (PageControl()->currentWidget() == tsTansiyonTakip && !FTansiyon->Active())
            TansiyonListesiniYukle();
    });
    QAction *yazdir = AddButton(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"));
    TWindowRegistry::Instance().BindAction(yazdir, QStringLiteral("TFRaporOnizleme"));
    connect(yazdir, &QAction::triggered, this, [this] {
        RunUserAction([this] {
            // Nothing is printed before the page has been read or when it has no rows.
            if (!FTansiyon->Active() || FTansiyon->rowCount() == 0)
                return;
            // The measurements and the patient, under the names the design knows them by.
            QList<TRaporVeriSeti> veriSetleri(2);
            // The list is created with both elements, so this reference and the one to the second
            // stay valid while rows are added.
            TRaporVeriSeti &satirlar = veriSetleri[0];
            satirlar.Adi = QStringLiteral("Satır Bilgileri");
            satirlar.Alanlar = {{QStringLiteral("Tarih"), QMetaType::QDateTime, 0},
                                {QStringLiteral("BuyukTansiyon"), QMetaType::Double, 0},
                                {QStringLiteral("KucukTansiyon"), QMetaType::Double, 0},
                                {QStringLiteral("Notlar"), QMetaType::QString, 0}};
            // Values are fetched by field name in the order of Alanlar, so row and field list
            // cannot drift apart. A measurement of 120 over 80 gives the date, 120, 80 and the
            // note.
            for (int r = 0; r < FTansiyon->rowCount(); ++r) {
                QVariantList satir;
                for (const TRaporVeriAlani &alan : satirlar.Alanlar)
                    satir << FTansiyon->FieldValue(r, alan.Adi);
                satirlar.Satirlar << satir;
            }
            TRaporVeriSeti &hasta = veriSetleri[1];
            hasta.Adi = QStringLiteral("Hasta Bilgileri");
            hasta.Alanlar = {{QStringLiteral("Adi"), QMetaType::QString, 0},
                             {QStringLiteral("Soyadi"), QMetaType::QString, 0},
                             {QStringLiteral("Tckimlik"), QMetaType::QString, 0}};
            if (const THasta *h = FHastaService.Entity())
                hasta.Satirlar << QVariantList{h->Adi(), h->Soyadi(), h->TcKimlikNo()};
            // The preview receives the address of a list that lives on this function's stack, so
            // it may use it only during this call. Opening the window without waiting for it would
            // leave that address dangling.
            KartAlanlari::PencereAc(QStringLiteral("TFRaporOnizleme"), this,
                                    {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFHasta")},
                                     {QStringLiteral("RaporTasarimAdi"), QStringLiteral("TansiyonTakip")},
                                     {QStringLiteral("DatasetsPointer"), quintptr(&veriSetleri)}},
                                    fskModal);
        });
    });
    Ekle<TNorvik_cxMemo>(KartAlanlari::Sayfa(this, QStringLiteral("Notlar")), QStringLiteral("reNotlar"), QString());

    QAction *gib = AddButton(QStringLiteral("btnGIB"), QStringLiteral("Adres Sorgula"));
    TWindowRegistry::Instance().BindAction(gib, KartAlanlari::AdresSorgusuPenceresi);
    connect(gib, &QAction::triggered, this, [this] { RunUserAction([this] { btnGIBClick(); }); });
    // The actions work on the patient that PublishContext writes to the global context; its result
    // tells them whether there is a stored patient.
    KartAlanlari::KayitEylemleri(this,
                                 {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaIlac"),
                                  QStringLiteral("actHastaDoktor"), QStringLiteral("actHastaBorcIlac"),
                                  QStringLiteral("actHastaIlacBitim"), QStringLiteral("actHastaAileFertleri")},
                                 [this] { return PublishContext(); });

    // Filled before the signal is connected; from then on a change of institution updates the
    // patient type row.
    kurumlariDoldur();
    connect(sbeKurumKart, &QComboBox::currentIndexChanged, this, [this] { kurumDegisti(); });
    // The identity number of a known patient typed into a new card opens that patient.
    KartAlanlari::KodAramasi(edtTcKimlikNo, [this] { return FHastaService.Entity() && FHastaService.Entity()->Id() == 0; },
                             [this](const QString &aTc) {
                                 if (const THasta *h = FHastaService.HastaKartiBul(-1, {}, {}, aTc))
                                     LoadEntity(h->Id());
                             });
}

TFHasta::~TFHasta()
{
    // The row source refers to FTansiyonService and to the patient. Both are destroyed with the
    // members, before Qt deletes the model as a child of the form, so the source has to go now.
    FTansiyon->Close();
    // The group boxes' providers use FHastaService, and as children they would otherwise outlive
    // it.
    qDeleteAll(FGruplar);
}

void TFHasta::kurumlariDoldur()
{
    // Clearing and refilling moves the current index; the blocker keeps that from being taken for
    // a choice by the user.
    const QSignalBlocker sessiz(sbeKurumKart);
    sbeKurumKart->clear();
    // The empty entry with id 0 means no institution. It must stay first, since NewEntity selects
    // index 0 and LoadEntity falls back to it.
    sbeKurumKart->addItem(QString(), 0);
    for (const TKurum *k : FHastaService.KurumService().SearchKurumAll())
        sbeKurumKart->addItem(k->Adi(), k->Id());
}

// Shows the patient type row for an institution id above 0 and hides it for the empty entry. With
// nothing selected the data converts to 0, which hides it too.
void TFHasta::kurumDegisti()
{
    // The patient type means something only under an institution.
    KartAlanlari::Goster(FGenel, cbxHastaTipi, sbeKurumKart->currentData().toInt() > 0);
}

void TFHasta::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    // Applied again after the base has shown the form, so the row's visibility matches the
    // institution.
    kurumDegisti();
}

void TFHasta::NewEntity()
{
    TFRepoKart::NewEntity();
    // Closed before New replaces the current patient, to whom the open rows still point.
    FTansiyon->Close();
    FHastaService.New();
    TEntityControlMapper::mapEntityToControl(*FHastaService.Entity(), this);
    sbeKurumKart->setCurrentIndex(0);
    sbeAileReisi->ShowItemId(0);
    // Comes after the mapping, which would wipe the names out. The first name decides: a surname
    // given without it is not used.
    if (!FInitialAdi.isEmpty()) {
        edtAdi->setText(FInitialAdi);
        edtSoyadi->setText(FInitialSoyadi);
    }
    KartAlanlari::VarsayilanSenaryo(this);
    chkVeresiye->setChecked(true);
    FResim->Goster({});
    // Called directly because selecting index 0 sends no signal when it was already selected.
    kurumDegisti();
    InputControlManager()->SetModified(false);
}

void TFHasta::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    // The open measurements belong to the previous patient and point to that object, so they go
    // before Load.
    FTansiyon->Close();
    FHastaService.Load(aId);
    const THasta *h = FHastaService.Entity();
    const int kurum = h->Kurum() ? h->Kurum()->Id() : 0;
    // Without the added entry the box would fall back to the empty one, and the next save would
    // take the institution away from the patient. If the patient has institution 57 and the list
    // lacks it, 57 is appended and then found below.
    if (kurum > 0 && sbeKurumKart->findData(kurum) < 0)
        sbeKurumKart->addItem(h->Kurum()->Adi(), kurum); // a passive institution stays shown
    // findData gives -1 for an unknown id, which qMax turns into 0, the empty entry.
    sbeKurumKart->setCurrentIndex(qMax(0, sbeKurumKart->findData(kurum)));
    sbeAileReisi->ShowItemId(h->AileReisi() ? h->AileReisi()->Id() : 0);
    TEntityControlMapper::mapEntityToControl(*h, this);
    FResim->Goster(h->Fotograf());
    kurumDegisti();
    InputControlManager()->SetModified(false);
}

// Copies the card into the current entity and stores it. What the mapper does not cover is set by
// hand before Save, so that it goes into the same write.
void TFHasta::SaveEntity()
{
    THasta *h = FHastaService.Entity();
    TEntityControlMapper::mapControlToEntity(this, *h);
    h->SetFotograf(FResim->Fotograf());
    const int kurum = sbeKurumKart->currentData().toInt();
    // Id 0, the empty entry, clears the institution.
    h->SetKurum(kurum > 0 ? FHastaService.KurumService().GetById(kurum) : nullptr);
    // A patient is no head of their own family: the card then has none.
    auto *reis = dynamic_cast<THasta *>(sbeAileReisi->CurrentItemObject());
    // A null result of the cast, from an empty box or another kind of object, also clears the head
    // of family.
    h->SetAileReisi(reis && reis != h ? reis : nullptr);
    FHastaService.Save();
    InputControlManager()->SetModified(false);
    // Read after Save, when a new patient has received an Id.
    FinishSave(h->Id());
}

void TFHasta::btnDeleteClick()
{
    THasta *h = FHastaService.Entity();
    // An unsaved patient has nothing to delete, and one without a first name is left alone as
    // well; both end without a message.
    if (!h || h->Id() == 0 || h->Adi().isEmpty())
        return;
    // "No" is the preset button, and any answer other than yes keeps the patient.
    if (TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"),
                                   QLatin1Char('[') + h->Adi() + QLatin1Char(' ') + h->Soyadi()
                                       + QStringLiteral("] Adlı Hasta Silinecektir! Onaylıyormusunuz?"),
                                   nullptr, dtYesNo, dbNo)
        != mrYes)
        return;
    FHastaService.Delete(h);
    // The card must not go on showing the deleted patient, so it turns to an empty new one; h is
    // not used after the deletion.
    NewEntity();
}

bool TFHasta::PublishContext()
{
    const THasta *h = FHastaService.Entity();
    TBStringList &context = GlobalContextList();
    if (!h || h->Id() <= 0) {
        // Writing -1 keeps the previously published patient from staying active. The number and
        // name entries are not reset, so readers have to look at the id first.
        context.SetValue(QStringLiteral("ActiveHastaID"), QStringLiteral("-1"));
        return false;
    }
    context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(h->Id()));
    // Number and name come from the controls, so edits not yet saved are published too, while the
    // id is that of the stored record.
    context.SetValue(QStringLiteral("HastaTCNo"), edtTcKimlikNo->text());
    context.SetValue(QStringLiteral("HastaIsmi"), edtAdi->text() + QLatin1Char(' ') + edtSoyadi->text());
    return true;
}

void TFHasta::btnGIBClick()
{
    // Each pair joins a field name of the lookup to the object name of a control on this card, so
    // renaming one of these controls means changing it here.
    KartAlanlari::AdresSorgula(this, *FAdres, edtTcKimlikNo->text(),
                               {{QStringLiteral("VknTC"), QStringLiteral("edtTcKimlikNo")},
                                {QStringLiteral("Ad"), QStringLiteral("edtAdi")},
                                {QStringLiteral("Soyad"), QStringLiteral("edtSoyadi")},
                                {QStringLiteral("VKN"), QStringLiteral("edtVergiNosu")},
                                {QStringLiteral("VergiDairesiAdi"), QStringLiteral("edtVergiDairesi")}});
}

// Serves both list buttons: the flag selects which stored list is shown and under which caption.
void TFHasta::eReceteListesi(bool aTeslimTc)
{
    THasta *h = FHastaService.Entity();
    if (!h || h->Id() <= 0)
        return;
    // Read again so the window shows the lists as stored now. The entity is fetched anew because
    // the refresh may have replaced the object.
    FHastaService.Refresh();
    h = FHastaService.Entity();
    const QByteArray liste = aTeslimTc ? h->TeslimTc() : h->EReceteNo();
    static const QByteArray bom("\xEF\xBB\xBF");
    // A list that starts with the UTF-8 mark is decoded as UTF-8 without those three bytes; one
    // without it is taken as Windows-1254. The bytes EF BB BF 31 32 give "12".
    const QString metin = liste.startsWith(bom) ? QString::fromUtf8(liste.mid(bom.size())) : TextCodec::fromWindows1254(liste);
    KartAlanlari::PencereAc(EReceteKimlikPenceresi(), this,
                            {{QStringLiteral("ColCaption"), aTeslimTc ? QStringLiteral("Teslim TC No")
                                                                      : QStringLiteral("E-Reçete Numarası")},
                             {QStringLiteral("IsTeslimTc"), aTeslimTc},
                             {QStringLiteral("HastaId"), h->Id()},
                             {QStringLiteral("Details"), metin}},
                            fskModal);
}

void TFHasta::btnCariDurumClick()
{
    const THasta *h = FHastaService.Entity();
    // Opened without an owner and not modal, unlike the patient's other windows, so the card can
    // be used beside it.
    if (h && h->Id() > 0)
        KartAlanlari::PencereAc(CariHareketPenceresi(), nullptr, {{QStringLiteral("InitialCariId"), h->Id()}}, fskNormal);
}

void TFHasta::btnBorcIlacDurumClick()
{
    const THasta *h = FHastaService.Entity();
    if (h && h->Id() > 0)
        KartAlanlari::PencereAc(BorcIlacPenceresi(), this, {{QStringLiteral("HastaID"), h->Id()}}, fskModal);
}

void TFHasta::TansiyonListesiniYukle()
{
    // Set before Open and in the order of TTansiyonSatirlari::Fields, so that index 0 below is the
    // Id, kept in the row but hidden and read-only.
    FTansiyon->Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("Id")),
                            TGridColumn::Of(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                            TGridColumn::Of(QStringLiteral("BuyukTansiyon"), QStringLiteral("Büyük Tansiyon")),
                            TGridColumn::Of(QStringLiteral("KucukTansiyon"), QStringLiteral("Küçük Tansiyon")),
                            TGridColumn::Of(QStringLiteral("Notlar"), QStringLiteral("Notlar"))};
    FTansiyon->Columns()[0].Visible = false;
    FTansiyon->Columns()[0].ReadOnly = true;
    // The new source reads the current patient's measurements in its constructor and keeps using
    // that patient and the card's service until the model is closed.
    FTansiyon->Open(std::make_unique<TTansiyonSatirlari>(*FTansiyonService, FHastaService.Entity()));
    FTansiyon->LoadAll();
    grdTansiyon->SetDataSource(FTansiyon);
}
