#include "select/FStokSec.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/YetkiManager.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using kalmora::ui::TSqlCursorRowSource;

namespace {
const QString Bolum = QStringLiteral("tanımlar.ürüntanımları");
}

TKurumFiyatiMetni KurumFiyatiMetni(double aSatisFiyati, double aKamuIndirimi, bool aIEGM, double aEczIndOran)
{
    TKurumFiyatiMetni metin;
    if (aSatisFiyati <= 0)
        return metin;
    if (!aIEGM) {
        // The public payer pays nothing: no patient share either.
        metin.KurumFiyati = QStringLiteral("ÖDENMEZ");
        return metin;
    }
    const double kurum = Tools::DecreasePercent(aSatisFiyati, aKamuIndirimi);
    metin.KurumFiyati = Tools::CurrToStrF(kurum);
    if (kurum > 0) {
        const double m = kurum - kurum * aEczIndOran / 100;
        metin.ECTutar = Tools::CurrToStrF(m * 0.1) + QStringLiteral(" - ") + Tools::CurrToStrF(m * 0.2);
    }
    return metin;
}

TFStokSec::TFStokSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FstokService(std::make_unique<TStokService>()),
      FgetStokSecimListesiService(std::make_unique<TGetStokSecimListesiService>(FstokService->ObjectManager()))
{
    setWindowTitle(QStringLiteral("Stok Seçimi"));
    setObjectName(QStringLiteral("FStokSec"));

    auto *top = new QHBoxLayout(cxTabSheet1());
    top->addWidget(new QLabel(QStringLiteral("Arama"), cxTabSheet1()));
    FedtSearchText = new TNorvik_cxTextEdit(cxTabSheet1());
    FedtSearchText->setObjectName(QStringLiteral("edtSearchText"));
    top->addWidget(FedtSearchText, 1);
    FcbxSearchType = new QComboBox(cxTabSheet1());
    FcbxSearchType->setObjectName(QStringLiteral("cbxSearchType"));
    FcbxSearchType->addItems({QStringLiteral("Başında"), QStringLiteral("İçinde"), QStringLiteral("Sonunda"),
                              QStringLiteral("Eşittir")});
    top->addWidget(FcbxSearchType);
    top->addWidget(new QLabel(QStringLiteral("Durum"), cxTabSheet1()));
    FcbDurum = new QComboBox(cxTabSheet1());
    FcbDurum->setObjectName(QStringLiteral("cbDurum"));
    top->addWidget(FcbDurum);
    FbtnSearch = new QPushButton(QStringLiteral("Ara"), cxTabSheet1());
    FbtnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(FbtnSearch);

    FLoadTimer = new QTimer(this);
    FLoadTimer->setObjectName(QStringLiteral("LoadTimer"));
    FLoadTimer->setSingleShot(true);
    FLoadTimer->setInterval(300);
    connect(FLoadTimer, &QTimer::timeout, this, [this] {
        try {
            LoadTimerTimer();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });

    // The focused product's panel.
    FPanel = new QWidget(pcAdditionalInfo());
    auto *form = new QFormLayout(FPanel);
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("PnlUrunAdi"), QString()},
        {QStringLiteral("StokMevcudu"), QStringLiteral("Stok Mevcudu")},
        {QStringLiteral("BorcIlacMevcudu"), QStringLiteral("Borç İlaç Mev.")},
        {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
        {QStringLiteral("FiyatDegisimTarihi"), QStringLiteral("Fiyat Değişim T.")},
        {QStringLiteral("SonAlisFiyati"), QStringLiteral("Son Alış Fiyatı")},
        {QStringLiteral("DepoFiyati"), QStringLiteral("Depo Fiy. Kdv'li")},
        {QStringLiteral("KurumFiyati"), QStringLiteral("Kurum Fiyatı")},
        {QStringLiteral("KDV"), QStringLiteral("KDV")},
        {QStringLiteral("ECTutar"), QStringLiteral("Reç.Karşılanan E/Ç %")},
    };
    for (const auto &row : rows) {
        auto *value = new QLabel(FPanel);
        value->setObjectName(row.first);
        form->addRow(row.second, value);
    }
    pcAdditionalInfo()->insertTab(0, FPanel, QStringLiteral("Ürün Bilgileri"));
    pcAdditionalInfo()->setCurrentIndex(0);
    pcAdditionalInfo()->show();

    FbtnAllActive = popOzel()->addAction(QStringLiteral("Tüm Stokları Aktif Yap"));
    FbtnAllActive->setObjectName(QStringLiteral("btnAllActive"));
    connect(FbtnAllActive, &QAction::triggered, this, [this] {
        try {
            btnAllActiveClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(popOzel(), &QMenu::aboutToShow, this, [this] { popOzelPopup(); });

    ApplyBolumYetkisi(Bolum);
    // The product card belongs to a later layer: New and Edit wait for it.
    TWindowRegistry::Instance().BindAction(btnNew(), KartClassName());
    TWindowRegistry::Instance().BindAction(btnEdit(), KartClassName());

    // Enter loads at once, so a scanned barcode is searched and picked
    // without waiting for the timer.
    FExecuteEnterKey = [this] {
        if (FLoadTimer->isActive() || FedtSearchText->text() != lastSearchText)
            LoadTimerTimer();
        return true;
    };

    FedtSearchText->installEventFilter(this);
    connect(FedtSearchText, &QLineEdit::textChanged, this, [this] { edtSearchTextPropertiesChange(); });
    connect(FcbxSearchType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoaded)
            return;
        LoadBrowseList(false);
        FedtSearchText->setFocus();
    });
    connect(FcbDurum, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoaded)
            LoadBrowseList(true);
    });
    connect(FbtnSearch, &QPushButton::clicked, this, [this] {
        FedtSearchText->clear();
        LoadBrowseList(true);
        FedtSearchText->setFocus();
    });
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        try {
            BrowseGridViewFocusedRecordChanged();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });

    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        SetMinSearchCharsCount(p->MinSearchCharsCount);
}

TFStokSec::~TFStokSec()
{
    FLoadTimer->stop();
    if (FLoaded) {
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            try {
                k->SetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")),
                                    FcbxSearchType->currentIndex() + 1);
            } catch (...) {
            }
        }
    }
    BrowseGridModel()->Close();
}

void TFStokSec::SetMinSearchCharsCount(int aValue)
{
    FMinSearchCharsCount = std::max(1, aValue);
    FedtSearchText->setPlaceholderText(FMinSearchCharsCount > 1
                                           ? QStringLiteral("En az %1 karakter giriniz.").arg(FMinSearchCharsCount)
                                           : QString());
}

QLabel *TFStokSec::PanelRow(const QString &aName) const
{
    return FPanel->findChild<QLabel *>(aName);
}

void TFStokSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FLoaded)
        return;
    int searchType = 1;
    if (TKullanici *k = TAppManager::GetInstance().AktifKullanici())
        searchType = k->GetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")), 0);
    FcbxSearchType->setCurrentIndex(searchType >= 1 && searchType <= 4 ? searchType - 1 : 0);
    FcbDurum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    FcbDurum->setCurrentIndex(1);
    FLoaded = true;
    forceStokID = -1;
    // The first rows come at once, not after the typing delay.
    forceLoadBrowseList = true;
    try {
        LoadTimerTimer();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    FedtSearchText->setFocus();
}

bool TFStokSec::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == FedtSearchText && aEvent->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(aEvent)->key();
        SearchTextKeyDown(key);
        if (key == 0)
            return true;
    }
    if (aWatched == FedtSearchText && aEvent->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, FedtSearchText, [e = FedtSearchText] { e->selectAll(); });
    return TFRepoSecim::eventFilter(aWatched, aEvent);
}

void TFStokSec::edtSearchTextPropertiesChange()
{
    if (FLoaded && FedtSearchText->text().size() >= FMinSearchCharsCount)
        LoadBrowseList(false);
}

void TFStokSec::LoadBrowseList(bool aforceLoadBrowseList)
{
    forceLoadBrowseList = forceLoadBrowseList || aforceLoadBrowseList;
    FLoadTimer->stop();
    FLoadTimer->start();
}

void TFStokSec::LoadTimerTimer()
{
    FLoadTimer->stop();
    const QString text = FedtSearchText->text();
    const int searchType = FcbxSearchType->currentIndex() + 1;
    if (!forceLoadBrowseList && text == lastSearchText && searchType == lastSearchType) {
        forceStokID = -1;
        return;
    }
    lastSearchText = text;
    lastSearchType = searchType;
    forceLoadBrowseList = false;

    TStokSecimListesiFiltresi filtre;
    filtre.SearchText = lastSearchText;
    filtre.SearchType = lastSearchType;
    filtre.Durum = FcbDurum->currentIndex() == 1 ? QStringLiteral("T")
                   : FcbDurum->currentIndex() == 2 ? QStringLiteral("F")
                                                   : QString();
    const TStokSecimListesiSorgusu sorgu = TGetStokSecimListesiService::GetStokSecimListesiSorgusu(filtre);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++FLoadCount;
    try {
        BrowseGridModel()->Open(std::make_unique<TSqlCursorRowSource>(FgetStokSecimListesiService->GetConnection(),
                                                                      sorgu.Sql, sorgu.Params));
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    const int idColumn = BrowseGridModel()->FindColumn(QStringLiteral("ID"));
    if (idColumn >= 0)
        BrowseGrid()->setColumnHidden(idColumn, true);
    const int bakiyeColumn = BrowseGridModel()->FindColumn(QStringLiteral("BAKIYE"));
    if (bakiyeColumn >= 0)
        BrowseGrid()->setColumnHidden(bakiyeColumn, true);
    int row = BrowseGridModel()->rowCount() > 0 ? 0 : -1;
    if (forceStokID > 0) {
        while (true) {
            for (int r = 0; r < BrowseGridModel()->rowCount(); ++r)
                if (BrowseGridModel()->FieldValue(r, QStringLiteral("ID")).toInt() == forceStokID)
                    row = r;
            if (row > 0 || BrowseGridModel()->AllLoaded())
                break;
            BrowseGridModel()->LoadAll();
        }
    }
    forceStokID = -1;
    if (row >= 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(row, std::max(0, BrowseGridModel()->FindColumn(QStringLiteral("URUNADI")))));
    else
        FillPanel(nullptr);
}

void TFStokSec::BrowseGridViewFocusedRecordChanged()
{
    const int id = FocusedId();
    if (id == aktifStokId)
        return;
    aktifStokId = id;
    aktifStok = id > 0 ? FstokService->GetByIdRefreshed(id) : nullptr;
    FillPanel(aktifStok);
}

void TFStokSec::FillPanel(TStok *aStok)
{
    for (QLabel *label : FPanel->findChildren<QLabel *>())
        if (!label->objectName().isEmpty())
            label->clear();
    if (!aStok) {
        aktifStokId = -1;
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    TStokFiyat *alis = FstokService->FiyatGetir(aStok, sfytAlis, now);
    TStokFiyat *satis = FstokService->FiyatGetir(aStok, sfytSatis, now);
    const double sale = satis ? satis->Fiyat() : 0;
    PanelRow(QStringLiteral("PnlUrunAdi"))->setText(aStok->UrunAdi());
    PanelRow(QStringLiteral("StokMevcudu"))->setText(QString::number(FstokService->GetBakiye(aStok)));
    PanelRow(QStringLiteral("BorcIlacMevcudu"))->setText(QString::number(FstokService->GetBorcIlacBakiye(aStok)));
    PanelRow(QStringLiteral("Fiyat"))->setText(Tools::CurrToStrF(sale));
    PanelRow(QStringLiteral("FiyatDegisimTarihi"))
        ->setText(satis ? satis->IslemTarihi().date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    PanelRow(QStringLiteral("SonAlisFiyati"))->setText(Tools::CurrToStrF(alis ? alis->Fiyat() : 0));
    PanelRow(QStringLiteral("DepoFiyati"))
        ->setText(Tools::CurrToStrF(satis ? Tools::DecreasePercent(sale, aStok->KarOrani()) : 0));
    const TKurumFiyatiMetni kurum = KurumFiyatiMetni(sale, aStok->KamuIndirimi(), aStok->IEGM(), EczIndOran);
    PanelRow(QStringLiteral("KurumFiyati"))->setText(satis ? kurum.KurumFiyati : Tools::CurrToStrF(0));
    PanelRow(QStringLiteral("KDV"))->setText(QString::number(aStok->KdvOrani()));
    PanelRow(QStringLiteral("ECTutar"))->setText(kurum.ECTutar);
}

void TFStokSec::OpenKart(int aId)
{
    if (!TWindowRegistry::Instance().IsRegistered(KartClassName())) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(KartClassName()));
        return;
    }
    const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(KartClassName(), this, aId, true, true);
    if (result && result->Result() == FormResultCode::Ok) {
        forceStokID = aId > 0 ? aId : result->GetValue(QStringLiteral("EntityId"), -1).toInt();
        LoadBrowseList(true);
        LoadTimerTimer();
    }
}

void TFStokSec::btnNewClick()
{
    OpenKart(0);
}

void TFStokSec::btnEditClick()
{
    const int id = FocusedId();
    if (id > 0)
        OpenKart(id);
}

void TFStokSec::btnDeleteClick()
{
    const int id = FocusedId();
    TStok *stok = id > 0 ? FstokService->GetByIdRefreshed(id) : nullptr;
    if (!stok)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + stok->UrunAdi()
                                       + QStringLiteral("] Adlı Ürün Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    aktifStok = nullptr;
    aktifStokId = -1;
    FstokService->Delete(stok);
    LoadBrowseList(true);
    LoadTimerTimer();
}

void TFStokSec::btnSelectClick()
{
    QList<int> ids;
    const QList<int> marked = BrowseGridModel()->MarkedRows();
    for (int row : marked)
        ids << BrowseGridModel()->FieldValue(row, QStringLiteral("ID")).toInt();
    if (ids.isEmpty() && FocusedId() > 0)
        ids << FocusedId();
    if (ids.isEmpty())
        return;
    SelectionResult()->SelectedItems() << ids;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

void TFStokSec::btnAllActiveClick()
{
    // Changes every product: the right to edit products is needed.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, Bolum);
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Tüm Stok kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?"), mbNo))
        return;
    FstokService->SetAllStokActive();
}

void TFStokSec::popOzelPopup()
{
    const int id = FocusedId();
    if (id < 1)
        return;
    const int row = BrowseGrid()->currentIndex().row();
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(id));
    context.SetValue(QStringLiteral("StokBarkod"), BrowseGridModel()->FieldValue(row, QStringLiteral("BARKOD")).toString());
    context.SetValue(QStringLiteral("StokAdi"), BrowseGridModel()->FieldValue(row, QStringLiteral("URUNADI")).toString());
}
