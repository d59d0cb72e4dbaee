#include "main/forms/FSmsGonderimRaporu.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/SmsReport.h"
#include "data/SmsService.h"
#include "db/connection/DBConnection.h"
#include "main/SmsGonderimi.h"
#include "platform/orm/ObjectManager.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridModel;

namespace {

const QString kDurumlar[] = {QStringLiteral("Belirsiz"), QStringLiteral("Beklemede"), QStringLiteral("İletildi"),
                             QStringLiteral("İletilemedi")};

} // namespace

TFSmsGonderimRaporu::TFSmsGonderimRaporu(QWidget *aOwner)
    : TFRepoHareket(aOwner), FReportService(std::make_unique<TSmsReportService>()), FGruplar(new TGridModel(this)),
      FMesajlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FSmsGonderimRaporu"));
    setWindowTitle(QStringLiteral("Sms Gönderim Raporu"));
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    const auto dugme = [this](const char *aAd, const QString &aMetin, void (TFSmsGonderimRaporu::*aIs)()) {
        QAction *a = BarManager()->addAction(aMetin);
        a->setObjectName(QLatin1String(aAd));
        connect(a, &QAction::triggered, this, [this, aIs] { RunUserAction([this, aIs] { (this->*aIs)(); }, this); });
        return a;
    };
    btnKontrol = dugme("btnKontrol", QStringLiteral("Kontrol Et"), &TFSmsGonderimRaporu::btnKontrolClick);
    btnHepsi = dugme("btnHepsi", QStringLiteral("Hepsi"), &TFRepoHareket::btnSelectAllClick);
    btnKaldir = dugme("btnKaldir", QStringLiteral("Kaldır"), &TFRepoHareket::btnSelectNoneClick);
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();

    TDevExpressGridProperties::Prepare(MasterGrid(), false, false, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
    // The messages of the focused batch under the batches.
    gridDetay = new kalmora::ui::TNorvik_cxGrid(tsAltToplamlar());
    gridDetay->setObjectName(QStringLiteral("gridDetay"));
    auto *alt = new QVBoxLayout(tsAltToplamlar());
    alt->setContentsMargins(0, 0, 0, 0);
    alt->addWidget(gridDetay);
    TDevExpressGridProperties::Prepare(gridDetay);
    resize(900, 600);
}

TFSmsGonderimRaporu::~TFSmsGonderimRaporu()
{
    MasterGrid()->SetDataSource(nullptr);
    gridDetay->SetDataSource(nullptr);
}

void TFSmsGonderimRaporu::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Listele(); }, this);
    InputControlManager()->SetModified(false);
}

void TFSmsGonderimRaporu::Listele()
{
    const QStringList alanlar{QStringLiteral("TimerId"),   QStringLiteral("Tarih"),      QStringLiteral("Beklemede"),
                              QStringLiteral("Gonderildi"), QStringLiteral("Iletilmedi"), QStringLiteral("Toplam"),
                              QStringLiteral("Belirsiz"),   QStringLiteral("FirmaTipi")};
    QList<QVariantList> satirlar;
    for (const auto &r : FReportService->GetSmsRaporListesi()) {
        QVariantList v;
        for (const QString &a : alanlar)
            v << r.Value(a);
        satirlar << v;
    }
    FGruplar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(alanlar, satirlar));
    const char *basliklar[] = {"Sms No", "Tarih", "Beklemede", "İletildi", "İletilemedi", "Toplam"};
    for (int i = 0; i < 6; ++i)
        FGruplar->Column(i).Caption = QString::fromUtf8(basliklar[i]);
    FGruplar->Column(6).Visible = false;
    FGruplar->Column(7).Visible = false;
    if (MasterGrid()->DataSource() != FGruplar) {
        MasterGrid()->SetDataSource(FGruplar);
        MasterGrid()->SetDataOptions(false, false, false, false);
        connect(MasterGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { RunUserAction([this] { DetayListele(); }, this); });
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    if (FGruplar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FGruplar->index(0, 0));
    DetayListele();
}

void TFSmsGonderimRaporu::DetayListele()
{
    const int row = MasterGrid()->currentIndex().row();
    QList<QVariantList> satirlar;
    if (row >= 0 && row < FGruplar->rowCount())
        for (const TSmsReport *m : FReportService->GetSmsDetayListAsCursor(
                 FGruplar->FieldValue(row, QStringLiteral("TimerId")).toString(),
                 FGruplar->FieldValue(row, QStringLiteral("Tarih")).toDateTime()))
            satirlar << QVariantList{m->Id(), kDurumlar[qBound(0, int(m->Durum()), 3)], m->Unvani(), m->Gsm(), m->SmsIcerik()};
    FMesajlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("Id"), QStringLiteral("Durum"), QStringLiteral("Unvani"), QStringLiteral("Gsm"),
                    QStringLiteral("SmsIcerik")},
        satirlar));
    FMesajlar->Column(0).Visible = false;
    FMesajlar->Column(1).Caption = QStringLiteral("Durum");
    FMesajlar->Column(2).Caption = QStringLiteral("Ünvanı");
    FMesajlar->Column(3).Caption = QStringLiteral("Gsm");
    FMesajlar->Column(4).Caption = QStringLiteral("Mesaj");
    if (gridDetay->DataSource() != FMesajlar) {
        gridDetay->SetDataSource(FMesajlar);
        gridDetay->SetDataOptions(false, false, false, false);
    } else {
        gridDetay->ApplyColumnProperties();
    }
}

void TFSmsGonderimRaporu::btnKontrolClick()
{
    const QList<int> isaretli = FGruplar->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kontol edilecek SMS leri işaretlemelisiniz!"), 0);
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("İşaretli %1 adet SMS grubu kontrol edilecek.\r\nDevam etmek istiyor musunuz?")
                                       .arg(isaretli.size()),
                                   mbNo))
        return;
    // The account of the gateway in use; empty without one.
    TSmsHesabi hesap;
    int firma = 0;
    if (TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri()) {
        firma = int(p->SMS_FirmaID);
        if (const TSMSFirma *f = p->GetSmsFirma(p->SMS_FirmaID))
            hesap = {f->KullaniciAdi, f->KullaniciSifresi, f->BayiKodu};
    }
    QStringList gruplar;
    for (int r : isaretli)
        gruplar << FGruplar->FieldValue(r, QStringLiteral("TimerId")).toString();
    const int odak = MasterGrid()->currentIndex().row();
    const QString odaktaki = odak >= 0 ? FGruplar->FieldValue(odak, QStringLiteral("TimerId")).toString() : QString();
    QStringList alinamayan;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Sms Gönderim Raporu"), QStringLiteral("SMS grupları kontrol ediliyor..."), int(gruplar.size()), false,
        [&](TDataConnection &aConnection, IProgress &aProgress) {
            for (int i = 0; i < gruplar.size(); ++i) {
                aProgress.Update(i, QStringLiteral("%1 nolu SMS grubu kontrol ediliyor...(%2->%3)")
                                        .arg(gruplar.at(i))
                                        .arg(i + 1)
                                        .arg(gruplar.size()));
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TSmsReportService service(manager);
                bool hata = false;
                TSmsGonderimi::DurumlariGuncelle(hesap, firma, gruplar.at(i), service, &hata);
                if (hata)
                    alinamayan << gruplar.at(i);
            }
        });
    FReportService = std::make_unique<TSmsReportService>();
    Listele();
    for (int r = 0; r < FGruplar->rowCount(); ++r)
        if (FGruplar->FieldValue(r, QStringLiteral("TimerId")).toString() == odaktaki)
            MasterGrid()->setCurrentIndex(FGruplar->index(r, 0));
    if (!alinamayan.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Şu SMS gruplarının durumu alınamadı: %1").arg(alinamayan.join(QStringLiteral(", "))),
                             0);
}
