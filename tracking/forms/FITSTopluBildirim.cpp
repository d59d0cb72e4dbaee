/*
 * Lists serial movements by kind and date range, sends the marked ones to drug tracking and
 * reports the outcome. Yukle fills FSatirlar and the grid from one query and runs again after each
 * filter change and each sending. btnITSClick maps marked grid rows back to FSatirlar, hands those
 * packs to ItsTopluBildirim::Bildir and then reloads, because the reloaded list is what tells how
 * many packs were notified. The sending runs in the window's own thread, with Bekle keeping a wait
 * panel painted between the steps.
 */
#include "tracking/forms/FITSTopluBildirim.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/ServiceBase.h"
#include "platform/orm/ObjectManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/ItsTopluBildirim.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/TakipPencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QVBoxLayout>


namespace {

// The order here is shared by the enum below, the row values and the headings in Yukle; a column
// added or moved in one place must be changed in all four.
const QStringList kAlanlar = {QStringLiteral("UrunAdi"),    QStringLiteral("SeriNo"),     QStringLiteral("PartiNo"),
                              QStringLiteral("MiadTarihi"), QStringLiteral("IslemTarihi"), QStringLiteral("Islemyeri"),
                              QStringLiteral("Aciklama"),   QStringLiteral("ID"),          QStringLiteral("StokFisId"),
                              QStringLiteral("SonIslemyeri"), QStringLiteral("SonDurum")};
enum { fUrunAdi, fSeriNo, fPartiNo, fMiad, fIslemTarihi, fIslemyeri, fAciklama, fId, fStokFisId, fSonIslemyeri, fSonDurum };

} // namespace

namespace {
const QString kListeBos = QStringLiteral("Listede bildirilmemiş paket yok (durumu ve tarihleri değiştirip deneyiniz).");
}

TFITSTopluBildirim::TFITSTopluBildirim(QWidget *aOwner)
    : TFRepoHareket(aOwner), FListe(new kalmora::ui::TGridModel(this)), FcbxBolumler(new QComboBox(tsFisBilgileri())),
      FdedBasTarih(new TNorvik_cxDateEdit(tsFisBilgileri())),
      FdedBitTarih(new TNorvik_cxDateEdit(tsFisBilgileri())),
      FchkOzelReceteleriGoster(new QCheckBox(QStringLiteral("Özel Reçeteleri Göster"), tsFisBilgileri())),
      FPnlBekle(new QWidget(this)), FlblBekle(new QLabel(FPnlBekle))
{
    setObjectName(QStringLiteral("FITSTopluBildirim"));
    setWindowTitle(QStringLiteral("ITS Toplu Bildirim"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnDetail"})
        Button(QString::fromLatin1(b))->setVisible(false);
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();

    FcbxBolumler->setObjectName(QStringLiteral("cbxBolumler"));
    // The captions are added before the signal is connected, so the first item becoming current
    // does not start a load. The combo index is used as the enum's number here and in Yukle, so
    // the two orders must agree.
    FcbxBolumler->addItems(EnumCaptions<TStokSeriSonDurumTipiITS>());
    FdedBasTarih->setObjectName(QStringLiteral("dedBasTarih"));
    FdedBitTarih->setObjectName(QStringLiteral("dedBitTarih"));
    FchkOzelReceteleriGoster->setObjectName(QStringLiteral("chkOzelReceteleriGoster"));
    FchkOzelReceteleriGoster->setVisible(false);
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    auto etiket = [this, ust](const QString &aMetin, QWidget *aKontrol) {
        auto *l = new QLabel(aMetin, tsFisBilgileri());
        l->setBuddy(aKontrol);
        ust->addWidget(l);
        ust->addWidget(aKontrol);
    };
    etiket(QStringLiteral("Durum"), FcbxBolumler);
    etiket(QStringLiteral("Tarih"), FdedBasTarih);
    ust->addWidget(FdedBitTarih);
    ust->addWidget(FchkOzelReceteleriGoster);
    ust->addStretch(1);

    // One reload action for all filters, run through RunUserAction like the other commands of this
    // window.
    const auto yeniden = [this] {
        RunUserAction([this] { Yukle(); }, this);
    };
    connect(FcbxBolumler, &QComboBox::currentIndexChanged, this, [this, yeniden] {
        // The private-prescription filter belongs to prescription exits only.
        const bool recete = FcbxBolumler->currentIndex() == int(ssdtITSReceteCikis);
        // Yukle passes the check box state whatever kind is chosen, so a tick left on the hidden
        // box would still reach the query.
        if (!recete)
            FchkOzelReceteleriGoster->setChecked(false);
        FchkOzelReceteleriGoster->setVisible(recete);
        yeniden();
    });
    connect(FchkOzelReceteleriGoster, &QCheckBox::toggled, this, yeniden);
    for (TNorvik_cxDateEdit *e : {FdedBasTarih, FdedBitTarih})
        connect(e, &QLineEdit::editingFinished, this, yeniden);

    QAction *its = AddButton(QStringLiteral("btnITS"), QStringLiteral("ITS Bildir"), false);
    BarManager()->insertAction(Button(QStringLiteral("btnSelectAll")), its);
    connect(its, &QAction::triggered, this, [this] { RunUserAction([this] { btnITSClick(); }, this); });
    // "Hepsi" marks the listed packs (the base's click); an empty list says so.
    connect(Button(QStringLiteral("btnSelectAll")), &QAction::triggered, this, [this] {
        if (FListe->rowCount() == 0)
            Tools::MessageDialog(QStringLiteral("Uyarı"), kListeBos);
    });

    FHareketinYeri = new QAction(QStringLiteral("Hareketin Yerini Göster"), this);
    FHareketinYeri->setObjectName(QStringLiteral("actHareketinYeriniGoster"));
    popMain()->addAction(FHareketinYeri);
    connect(FHareketinYeri, &QAction::triggered, this, [this] { RunUserAction([this] { HareketinYeriniGoster(); }, this); });
    // Decided at each opening of the menu, since the row count changes with every load.
    connect(popMain(), &QMenu::aboutToShow, this, [this] { FHareketinYeri->setEnabled(FListe->rowCount() > 0); });
    MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MasterGrid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aAt) { popMain()->popup(MasterGrid()->viewport()->mapToGlobal(aAt)); });

    // The wait panel over the grid while a run goes.
    TakipPencereAraclari::BeklemePaneliKur(FPnlBekle, FlblBekle);

    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, true, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
}

TFITSTopluBildirim::~TFITSTopluBildirim()
{
    // The grid is detached while the model still exists; both go away later with the form's other
    // children.
    MasterGrid()->SetDataSource(nullptr);
}

void TFITSTopluBildirim::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // A show event also comes when the window is shown again; the dates and kind the user has set
    // must then stay as they are.
    if (FAcildi)
        return;
    FAcildi = true;
    // The defaults are set with signals blocked, so that they lead to the single load below and
    // not to one per control.
    const QSignalBlocker b1(FcbxBolumler), b2(FdedBasTarih), b3(FdedBitTarih);
    FdedBasTarih->SetDate(QDate::currentDate());
    FdedBitTarih->SetDate(QDate::currentDate());
    FcbxBolumler->setCurrentIndex(0);
    RunUserAction([this] { Yukle(); }, this);
}

void TFITSTopluBildirim::Yukle()
{
    const auto manager = CreateServiceObjectManager(true);
    FSatirlar = ItsTopluBildirim::Liste(*manager, FcbxBolumler->currentIndex(), FdedBasTarih->Date(), FdedBitTarih->Date(),
                                        FchkOzelReceteleriGoster->isChecked());
    QList<QVariantList> rows;
    rows.reserve(qsizetype(FSatirlar.size()));
    // The values follow the order of kAlanlar. The movement id and the document id go along in
    // each row, so that a command can find its record from the grid alone.
    for (const TStokSeriBilgileriDto &d : FSatirlar)
        rows << QVariantList{d.UrunAdi,         d.SeriNo, d.PartiNo,    d.MiadTarihi, d.IslemTarihi.date(),
                             d.SonIslemyeriStr, d.Aciklama, d.Id,       d.StokFisId,  int(d.SonIslemyeri),
                             d.SonDurum};
    // The columns outlive a reload; without this test each load would append the whole set again.
    if (FListe->Columns().isEmpty())
        TakipPencereAraclari::SaltOkunurSutunlar(
            *FListe, kAlanlar,
            {QStringLiteral("Ürün Adı"), QStringLiteral("Seri No"), QStringLiteral("Parti No"), QStringLiteral("Miad Tarihi"),
             QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Yeri"), QStringLiteral("Açıklama"), QStringLiteral("ID"),
             QStringLiteral("Fiş"), QStringLiteral("Son İşlem Yeri"), QStringLiteral("Son Durum")},
            fId);
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kAlanlar, rows));
    FListe->LoadAll();
    // Choosing filters is not editing a record, so the form must not count as changed after a
    // load.
    InputControlManager()->SetModified(false);
}

void TFITSTopluBildirim::Bekle(const QString &aMetin)
{
    FBeklemeMetinleri << aMetin;
    FlblBekle->setText(aMetin);
    if (!FPnlBekle->isVisible()) {
        // The grid's geometry is relative to its parent, while the panel is a child of this form,
        // so the rectangle is moved into the form's coordinates first.
        FPnlBekle->setGeometry(MasterGrid()->geometry().translated(MasterGrid()->parentWidget()->mapTo(this, QPoint())));
        FPnlBekle->show();
        FPnlBekle->raise();
    }
    // Paints the new text while the run keeps this thread busy. User input is held back, so a
    // click cannot start a second run or change a filter in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFITSTopluBildirim::btnITSClick()
{
    const QList<int> secili = FListe->MarkedRows();
    // An empty list is told apart from a list without marks, because each needs a different hint.
    if (FListe->rowCount() == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), kListeBos);
        return;
    }
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Bildirilecek paketleri işaretleyiniz (tümü için \"Hepsi\")."));
        return;
    }
    std::unique_ptr<IItsIslemleriService> its = TakipIstemcileri::KuruluItsIslemleriService();
    // Missing credentials stop the run before the wait panel appears and before a pack is
    // collected.
    if (!its->ITSKontrol()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("İTS kullanıcı adı ve şifresi tanımlı değil; bildirim yapılamadı."));
        return;
    }
    QSet<int> gonderilen;
    FBeklemeMetinleri.clear();
    Bekle(QStringLiteral("ITS Kontrolleri Yapılıyor"));
    QStringList rapor;
    try {
        // A sorted grid no longer shows the rows in list order: each marked
        // row is found by its movement id.
        QHash<int, size_t> sira;
        // Example: with ids 7, 9, 4 in FSatirlar the map holds 4 -> 2. If sorting puts id 4 in
        // grid row 0, marking that row still picks FSatirlar[2].
        for (size_t i = 0; i < FSatirlar.size(); ++i)
            sira.insert(FSatirlar[i].Id, i);
        std::vector<TStokSeriBilgileriDto> paketler;
        for (int row : secili) {
            const auto it = sira.constFind(FListe->Value(row, fId).toInt());
            if (it != sira.cend()) {
                paketler.push_back(FSatirlar[it.value()]);
                gonderilen.insert(FSatirlar[it.value()].Id);
            }
        }
        const auto manager = CreateServiceObjectManager(true);
        rapor = ItsTopluBildirim::Bildir(*manager, *its, paketler, [this](const QString &aEtiket) { Bekle(aEtiket); });
    } catch (...) {
        // Some packs may already have been notified when the error came, so the list is read again
        // before the error goes on to the caller.
        FPnlBekle->hide();
        Yukle();
        throw;
    }
    FPnlBekle->hide();
    // The report is modal, so the list is reloaded and the count is told only after the user has
    // closed it.
    if (!rapor.isEmpty())
        TFITSSonuc2::Goster(this, rapor);
    Yukle();
    // Notified packs leave the list: what is still listed was not.
    int kalan = 0;
    for (const TStokSeriBilgileriDto &d : FSatirlar)
        kalan += gonderilen.contains(d.Id) ? 1 : 0;
    // Example: 5 packs were sent and 2 of their ids are in the reloaded list, so kalan is 2 and 3
    // are reported as notified.
    const int bildirilen = int(gonderilen.size()) - kalan;
    // When there is a report and no pack went through, the result window has already told
    // everything and the summary is left out.
    if (rapor.isEmpty() || bildirilen > 0)
        Tools::MessageDialog(QStringLiteral("Bilgi"),
                             QStringLiteral("%1 paketten %2 tanesi İTS'ye bildirildi.").arg(gonderilen.size()).arg(bildirilen));
}

void TFITSTopluBildirim::HareketinYeriniGoster()
{
    // Works on the focused row, not on the marked ones; without a focused row the index is -1 and
    // nothing opens.
    const int row = MasterGrid()->currentIndex().row();
    if (row < 0 || row >= FListe->rowCount())
        return;
    TBStringList list;
    list.Add(QStringLiteral("ID=") + QString::number(FListe->Value(row, fStokFisId).toInt()));
    // The row's last place of movement, cast to a document type, says what kind of document the id
    // in the list belongs to.
    FormMenuHelper::HareketinYeriniGoster(this, TStokFisTipi(FListe->Value(row, fSonIslemyeri).toInt()), list);
}
