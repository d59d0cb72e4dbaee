#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"

#include "common/BStringList.h"
#include "common/PaylasimMessageDto.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsMessages.h"
#include "common/ToolsText.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/SharingItemsService.h"
#include "data/Stok.h"
#include "data/PaylasimTools.h"
#include "platform/orm/Connection.h"
#include "prescription/HastaService.h"
#include "report/data/ListeServisleri.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/EntityProviders.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace ApplicationConsts;

namespace {

QLabel *Gosterge(QWidget *aParent, const QString &aAd, const QString &aMetin, const QColor &aRenk)
{
    auto *l = new QLabel(aMetin, aParent);
    l->setObjectName(aAd);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, aRenk);
    l->setPalette(p);
    return l;
}

} // namespace

struct TFStokRapor_BitimSuresiDolacakListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicUrunAdi, *lcbBitisUrunAdi, *lcbBaslangicHastaAdi, *lcbBitisHastaAdi;
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TNorvik_cxEntityCheckComboBox *cbxFirma;
    // Hidden when the pharmacy gives the group no name.
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup1, *cbxOzelGrup2, *cbxOzelGrup3;
    QComboBox *lcbDurum, *lcbSiralamaTipi, *lcbHareketTipi, *lcbHastaDurumu;
    QAction *btnSmsGonder = nullptr, *btnShareWhatsapp = nullptr;
    QAction *actSgkIslemNoKopyala = nullptr, *actReceteBilgisi = nullptr, *actSeciliHastalaraSms = nullptr;
    QLabel *lblGelmeyenler = nullptr, *lblGelenler = nullptr;
};

TFStokRapor_BitimSuresiDolacakListesi::TFStokRapor_BitimSuresiDolacakListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FHastaService(std::make_unique<THastaService>(FStokRaporService->Manager())),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Bitim Süresi Dolacak İlaçlar Listesi"));
    ui->lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    ui->lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(ui->edtBasTar, ui->edtBitTar);
    ui->edtBasTar->SetDate(QDate::currentDate());
    ui->edtBitTar->SetDate(QDate::currentDate());
    ui->lcbBaslangicHastaAdi = Satir(QStringLiteral("Baş. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBaslangicHastaAdi"));
    ui->lcbBitisHastaAdi = Satir(QStringLiteral("Bit. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitisHastaAdi"));
    ui->cbxFirma = FirmaListesi();
    ui->lcbDurum = DurumListesi();
    ui->lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe(EnumCaptions<TStokRaporBitimSuresiSiralamaTipi>(), {}),
                            QStringLiteral("lcbSiralamaTipi"));
    ui->lcbHareketTipi = Satir(QStringLiteral("Hareket Tipi"), SabitListe(EnumCaptions<TStokRaporBitimSuresiHareketTipi>(), {}),
                           QStringLiteral("lcbHareketTipi"));
    ui->lcbHastaDurumu = Satir(QStringLiteral("Hasta Durumu"),
                           SabitListe(EnumCaptions<TStokRaporBitimSuresiHastaDurumTipi>(), {}), QStringLiteral("lcbHastaDurumu"));
    ui->lcbHastaDurumu->setCurrentIndex(2);
    // The patient special groups under the pharmacy's names; a group without a name is not offered.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const auto ozelGrup = [this](int aNo, TEntityComboBoxProviderPtr aSaglayici, const QString &aBaslik) {
        auto *c = new TNorvik_cxEntityCheckComboBox(tsGenel);
        c->setObjectName(QStringLiteral("cbxOzelGrup%1").arg(aNo));
        c->SetProvider(std::move(aSaglayici), false);
        c->SetEmptySelectionText(QStringLiteral("Hepsi"));
        if (aBaslik.trimmed().isEmpty())
            c->hide();
        else
            SatirEkle(aBaslik, c);
        return c;
    };
    const QString aciklama = QStringLiteral("Aciklama");
    ui->cbxOzelGrup1 = ozelGrup(1, std::make_shared<THastaOzelGrup1Provider>(FHastaService->OzelGrup1Service(), aciklama),
                            p ? p->HastaOzelGrup1 : QString());
    ui->cbxOzelGrup2 = ozelGrup(2, std::make_shared<THastaOzelGrup2Provider>(FHastaService->OzelGrup2Service(), aciklama),
                            p ? p->HastaOzelGrup2 : QString());
    ui->cbxOzelGrup3 = ozelGrup(3, std::make_shared<THastaOzelGrup3Provider>(FHastaService->OzelGrup3Service(), aciklama),
                            p ? p->HastaOzelGrup3 : QString());
    FDataSourceColumnsList = {{"Telefon", "Telefon"}, {"IlacBitimTarihi", "Bitiş Tarihi"}, {"UrunAdi", "Ürün Adı"},
                              {"TcKimlik", "Tc Kimlik"}, {"Gsm", "Gsm"}, {"EReceteNo", "E-Recete No"}, {"Adet", "Adet"},
                              {"AdiSoyadi", "Hasta Adı - Soyadı"}, {"FisTipi", "Tipi"}, {"ReceteTarihi", "Reçete Tarihi"},
                              {"GetIlacBitimTarihindeGelen", "Reçetesi Gelen"}};
    FDataSourceColumnsWidths = {{"Telefon", 40}, {"IlacBitimTarihi", 30}, {"UrunAdi", 80}, {"TcKimlik", 30},
                                {"Gsm", 40},     {"EReceteNo", 30},       {"Adet", 20},    {"AdiSoyadi", 80},
                                {"FisTipi", 20}, {"ReceteTarihi", 30},    {"GetIlacBitimTarihindeGelen", 20}};
    HiddenFieldsList = {"Id", "StokId", "OldData", "Self", "Barkod", "GetIlacBitimTarihindeGelen", "ReceteId", "SgkIslemNo", "HastaId"};

    // Several rows are marked (Space) for the messages; every row is read.
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false, false, false, true);
    MasterGrid->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aYazi) {
        if (!SatirVar(aRow))
            return false;
        const QVariant geldi = dsMain->FieldValue(aRow, QStringLiteral("GetIlacBitimTarihindeGelen"));
        aYazi = YaziRengi(geldi.isNull() || geldi.toBool());
        return true;
    };
    MasterGrid->OnCustomBoldRow = [this](int aRow) {
        return SatirVar(aRow) && !dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool();
    };
    auto *gostergeler = new QHBoxLayout;
    gostergeler->addWidget(ui->lblGelmeyenler = Gosterge(tsRaporGenel, QStringLiteral("lblGelmeyenler"),
                                                     QStringLiteral("İlaç Bitim Tarihinde Gelmeyenler"), QColor(148, 39, 48)));
    gostergeler->addWidget(ui->lblGelenler = Gosterge(tsRaporGenel, QStringLiteral("lblGelenler"),
                                                  QStringLiteral("İlaç Bitim Tarihi ve Sonrasında Gelenler"), QColor(0, 128, 0)));
    gostergeler->addStretch();
    if (auto *l = qobject_cast<QVBoxLayout *>(tsRaporGenel->layout()))
        l->insertLayout(0, gostergeler);

    // The toolbar's two messages, before "Çık".
    QAction *cik = findChild<QAction *>(QStringLiteral("btnCik"));
    ui->btnSmsGonder = new QAction(QStringLiteral("Sms Gonder"), this);
    ui->btnSmsGonder->setObjectName(QStringLiteral("btnSmsGonder"));
    ui->btnShareWhatsapp = new QAction(QStringLiteral("Whatsapp İle Paylaş"), this);
    ui->btnShareWhatsapp->setObjectName(QStringLiteral("btnShareWhatsapp"));
    BarManager->insertAction(cik, ui->btnSmsGonder);
    BarManager->insertAction(cik, ui->btnShareWhatsapp);
    connect(ui->btnSmsGonder, &QAction::triggered, this, [this] { Calistir([this] { btnSmsGonderClick(); }); });
    // The campaign SMS screen may not be there.
    TWindowRegistry::Instance().BindAction(ui->btnSmsGonder, SmsEkrani);
    connect(ui->btnShareWhatsapp, &QAction::triggered, this, [this] { Calistir([this] { btnShareWhatsappClick(); }); });

    // After the product items: the patient's, the prescription's, the SMS.
    popStok->addSeparator();
    const QList<QAction *> hasta = RecordActionLinks::Link(
        popStok, {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"), QStringLiteral("actHastaIlac"),
                  QStringLiteral("actHastaDoktor"), QStringLiteral("actHastaBorcIlac"), QStringLiteral("actHastaIlacBitim")});
    popStok->addSeparator();
    const auto eylem = [this](const QString &aAd, const QString &aBaslik, std::function<void()> aCalistir) {
        auto *a = new QAction(aBaslik, this);
        a->setObjectName(aAd);
        popStok->addAction(a);
        connect(a, &QAction::triggered, this, [this, aCalistir] { Calistir(aCalistir); });
        return a;
    };
    ui->actSgkIslemNoKopyala = eylem(QStringLiteral("actSgkIslemNoKopyala"), QStringLiteral("Sgk İşlem No Kopyala"),
                                 [this] { SgkIslemNoKopyala(); });
    ui->actReceteBilgisi = eylem(QStringLiteral("actReceteBilgisi"), QStringLiteral("Reçete Bilgisi"), [this] { ReceteBilgisi(); });
    popStok->addSeparator();
    ui->actSeciliHastalaraSms = eylem(QStringLiteral("actSeciliHastalaraSms"), QStringLiteral("Seçili Hastalara Sms Gonder"),
                                  [this] { btnSmsGonderClick(); });
    auto onceki = popStok->BeforePopup;
    popStok->BeforePopup = [this, onceki, hasta](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        const int row = MasterGrid->currentIndex().row();
        const bool var = SatirVar(row);
        const int hastaId = var ? HastaId(row) : -1;
        for (QAction *a : hasta)
            a->setEnabled(hastaId > 0);
        const QString sgk = var ? dsMain->FieldValue(row, QStringLiteral("SgkIslemNo")).toString() : QString();
        ui->actSgkIslemNoKopyala->setEnabled(!sgk.isEmpty() && sgk != QLatin1String("0"));
        ui->actReceteBilgisi->setEnabled(var && BelgeAcilabilir() && !dsMain->FieldValue(row, QStringLiteral("OldData")).toBool()
                                     && dsMain->FieldValue(row, QStringLiteral("ReceteId")).toInt() > 0);
        ui->actSeciliHastalaraSms->setEnabled(!SeciliSatirlar().isEmpty() && TWindowRegistry::Instance().IsRegistered(SmsEkrani));
        return r;
    };

    // The quantity on hand of the row's current product.
    StokMevcuduGosterilsin = false;
    connect(MasterGrid, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this](int aRow) {
        Calistir([this, aRow] {
            if (!SatirVar(aRow))
                return;
            const int id = UrunId(aRow);
            if (id > 0)
                lblStokMevcudu->setText(QStringLiteral("Stok Mevcudu : ")
                                        + QLocale(QLocale::Turkish).toString(FStokRaporService->StokService()->GetBakiye(id)));
        });
    });
}

TFStokRapor_BitimSuresiDolacakListesi::~TFStokRapor_BitimSuresiDolacakListesi() = default;

void TFStokRapor_BitimSuresiDolacakListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    // Offered only when the sharing program has its WhatsApp application.
    Calistir([this] {
        const auto manager = CreateServiceObjectManager(true);
        TSharingAppsService apps(*manager);
        ui->btnShareWhatsapp->setVisible(apps.isWhatsappSharingUsable());
    });
    // Opened by the reminder of drugs on report: that period at once.
    if (OnAyarliAcilis()) {
        ui->edtBasTar->SetDate(InitialBasTar.date());
        ui->edtBitTar->SetDate(InitialBitTar.date());
        OnAyarliRaporAl();
    }
}

void TFStokRapor_BitimSuresiDolacakListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int durum = ui->lcbHastaDurumu->currentIndex();
    const TRaporSorgu q = TGetBitimSuresiDolacakListesiService::GetBitimSuresiDolacakListesiSorgusu(
        ui->edtBasTar->Date(), ui->edtBitTar->Date(), Anahtar(ui->lcbBaslangicUrunAdi), Anahtar(ui->lcbBitisUrunAdi),
        Anahtar(ui->lcbBaslangicHastaAdi), Anahtar(ui->lcbBitisHastaAdi),
        ui->lcbDurum->currentIndex() == 1 ? QStringLiteral("T") : ui->lcbDurum->currentIndex() == 2 ? QStringLiteral("F") : QStringLiteral("H"),
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxFirma)), QString::number(ui->lcbSiralamaTipi->currentIndex()),
        QString::number(ui->lcbHareketTipi->currentIndex()), durum == 0 ? -1 : durum == 1 ? 1 : 0,
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup1)), JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup2)),
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup3)));
    TRaporVeriSeti v = SorguCalistir(q.Sql, q.Params);
    // In memory by the chosen property.
    static const char *const alanlar[] = {"UrunAdi", "IlacBitimTarihi", "AdiSoyadi"};
    int k = -1;
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == QLatin1String(alanlar[std::clamp(ui->lcbSiralamaTipi->currentIndex(), 0, 2)]))
            k = i;
    if (k >= 0)
        std::stable_sort(v.Satirlar.begin(), v.Satirlar.end(), [k](const QVariantList &a, const QVariantList &b) {
            return QVariant::compare(a.value(k), b.value(k)) == QPartialOrdering::Less;
        });
    Goster(std::move(v));
}

// --- the row's cards ------------------------------------------------------------------------

bool TFStokRapor_BitimSuresiDolacakListesi::SatirVar(int aRow) const
{
    return dsMain->Active() && aRow >= 0 && aRow < dsMain->rowCount();
}

QColor TFStokRapor_BitimSuresiDolacakListesi::YaziRengi(bool aGeldi)
{
    return aGeldi ? QColor(0, 128, 0) : QColor(220, 20, 60);
}

int TFStokRapor_BitimSuresiDolacakListesi::UrunId(int aRow) const
{
    const QVariant id = dsMain->FieldValue(aRow, QStringLiteral("StokId"));
    if (id.isNull())
        return -1;
    if (!dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool())
        return id.toInt();
    const TStok *s = FStokRaporService->StokService()->GetStokByFBID(id.toInt());
    return s ? s->Id() : -1;
}

int TFStokRapor_BitimSuresiDolacakListesi::HastaId(int aRow) const
{
    const QVariant id = dsMain->FieldValue(aRow, QStringLiteral("HastaId"));
    if (id.isNull())
        return -1;
    if (!dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool())
        return id.toInt();
    const THasta *h = FHastaService->GetHastaByFBID(id.toInt());
    return h ? h->Id() : -1;
}

bool TFStokRapor_BitimSuresiDolacakListesi::PublishContext()
{
    const int row = MasterGrid->currentIndex().row();
    const bool var = SatirVar(row);
    TBStringList &context = GlobalContextList();
    int hasta = -1;
    if (var && !dsMain->FieldValue(row, QStringLiteral("HastaId")).isNull()) {
        hasta = HastaId(row);
        context.SetValue(QStringLiteral("HastaTCNo"), dsMain->FieldValue(row, QStringLiteral("TcKimlik")).toString());
        context.SetValue(QStringLiteral("HastaIsmi"), dsMain->FieldValue(row, QStringLiteral("AdiSoyadi")).toString());
    }
    context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(hasta));
    const int urun = var ? UrunId(row) : -1;
    if (urun < 1)
        return false;
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(urun));
    context.SetValue(QStringLiteral("StokBarkod"), dsMain->FieldValue(row, QStringLiteral("Barkod")).toString());
    context.SetValue(QStringLiteral("StokAdi"), dsMain->FieldValue(row, QStringLiteral("UrunAdi")).toString());
    return true;
}

QList<int> TFStokRapor_BitimSuresiDolacakListesi::SeciliSatirlar() const
{
    return MasterGrid->GridProperties ? MasterGrid->GridProperties->SelectedRecords() : QList<int>();
}

// --- the actions of a row -------------------------------------------------------------------

void TFStokRapor_BitimSuresiDolacakListesi::SgkIslemNoKopyala()
{
    const int row = MasterGrid->currentIndex().row();
    const QString sgk = SatirVar(row) ? dsMain->FieldValue(row, QStringLiteral("SgkIslemNo")).toString() : QString();
    if (sgk.isEmpty()) {
        ui->actSgkIslemNoKopyala->setEnabled(false);
        return;
    }
    Tools::CopyToMemory(sgk);
}

void TFStokRapor_BitimSuresiDolacakListesi::ReceteBilgisi()
{
    const int row = MasterGrid->currentIndex().row();
    if (!SatirVar(row) || dsMain->FieldValue(row, QStringLiteral("OldData")).toBool())
        return;
    const int recete = dsMain->FieldValue(row, QStringLiteral("ReceteId")).toInt();
    if (recete < 1)
        return;
    TBStringList l;
    l.SetValue(QStringLiteral("ID"), QString::number(recete));
    BelgeyiGoster(sftReceteliSatis, l);
}

void TFStokRapor_BitimSuresiDolacakListesi::btnSmsGonderClick()
{
    const QList<int> secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("SMS gönderimi için hasta seçmelisiniz."));
        return;
    }
    QStringList idler;
    for (int row : secili) {
        const int id = HastaId(row);
        if (id > 0) // a migrated patient without a current card is left out
            idler << QString::number(id);
    }
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
        SmsEkrani, nullptr, {{QStringLiteral("InitialHastaIdList"), idler.join(u',')}});
    if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
        w.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskNone);
    }
}

void TFStokRapor_BitimSuresiDolacakListesi::btnShareWhatsappClick()
{
    // Enabled again however the action ends.
    ui->btnShareWhatsapp->setEnabled(false);
    struct TGeriAc {
        QAction *Eylem;
        ~TGeriAc() { Eylem->setEnabled(true); }
    } geriAc{ui->btnShareWhatsapp};
    {
        const auto manager = CreateServiceObjectManager(true);
        TSharingItemsService paylasim(*manager);
        if (!paylasim.SharingAppsService().isSharingProgramRunning()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), PaylasimTools::NotRunningMessage);
            return;
        }
    }
    const QList<int> secili = SeciliSatirlar();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Whatsapp gönderimi için ilaç seçmelisiniz."));
        return;
    }
    for (int row : secili) {
        QString telefon;
        if (!Tools::ValidatePhone(dsMain->FieldValue(row, QStringLiteral("Gsm")).toString(), telefon)) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), dsMain->FieldValue(row, QStringLiteral("AdiSoyadi")).toString()
                                                              + QStringLiteral(" Hastasının Telefon numarası uyumsuz."));
            continue;
        }
        TPaylasimMessageDto mesaj;
        mesaj.SetHeader(QStringLiteral("BİTİM SÜRESİ DOLACAK İLAÇ LİSTESİ"));
        mesaj.Columns() << TPaylasimMessageItemDto(QStringLiteral("Bitiş Tarihi"), 15, false)
                        << TPaylasimMessageItemDto(QStringLiteral("Ürün Adı"), 25, true);
        mesaj.Rows() << TPaylasimMessageItemDto(
                            dsMain->FieldValue(row, QStringLiteral("IlacBitimTarihi")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                            15, false)
                     << TPaylasimMessageItemDto(dsMain->FieldValue(row, QStringLiteral("UrunAdi")).toString(), 25, true);
        const auto manager = CreateServiceObjectManager(true);
        TSharingItemsService paylasim(*manager);
        paylasim.AddSharingItem(psaWhatsapp, pmtText, telefon, QString(), Tools::ConvertPaylasimMessage(mesaj), QString());
    }
}
