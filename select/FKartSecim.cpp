#include "select/FKartSecim.h"


#include "common/ApplicationConsts.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/CariBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "invoice/GetCariEkstresiService.h"
#include "ui/BInfoPanel.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EntityControlMapper.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/ToolsControls.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using kalmora::ui::IGridRowSource;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using kalmora::ui::TSqlCursorRowSource;

// --- row sources ------------------------------------------------------------------

TCalcRowSource::TCalcRowSource(std::unique_ptr<IGridRowSource> aInner, const QStringList &aCalcFields, TCalc aCalc)
    : FInner(std::move(aInner)), FCalcFields(aCalcFields), FCalc(std::move(aCalc))
{
}

QList<TGridField> TCalcRowSource::Fields() const
{
    QList<TGridField> fields = FInner->Fields();
    for (const QString &name : FCalcFields) {
        TGridField f;
        f.FieldName = name;
        f.ReadOnly = true;
        fields << f;
    }
    return fields;
}

QList<QVariantList> TCalcRowSource::Fetch(int aCount)
{
    QList<QVariantList> rows = FInner->Fetch(aCount);
    const QList<TGridField> fields = FInner->Fields();
    for (QVariantList &row : rows)
        row << FCalc(fields, row);
    return rows;
}

bool TCalcRowSource::SetOrder(int aField, bool aDescending)
{
    return aField < FInner->Fields().size() && FInner->SetOrder(aField, aDescending);
}

std::optional<QVariant> TCalcRowSource::Aggregate(kalmora::ui::TSummaryKind aKind, int aField)
{
    if (aField >= FInner->Fields().size())
        return std::nullopt;
    return FInner->Aggregate(aKind, aField);
}

namespace {

int FieldIndex(const QList<TGridField> &aFields, const QString &aName)
{
    for (int i = 0; i < aFields.size(); ++i)
        if (aFields.at(i).FieldName.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QColor EskiVeriRengi(Qt::red);

} // namespace

// --- the list ------------------------------------------------------------------------

QString TFKartSecim::BakiyeTipi(double aBakiye)
{
    double tutar = 0;
    QString tip;
    Tools::SetBalanceAndBalanceType(aBakiye, tutar, tip);
    return tip;
}

QString TFKartSecim::EkstreBakiyeTipi(double aBakiye)
{
    // A statement row names its balance from the pharmacy's side.
    if (aBakiye > 0)
        return QStringLiteral("Alacak");
    if (aBakiye < 0)
        return QStringLiteral("Borç");
    return QString();
}

TGridColumn TFKartSecim::Sutun(const QString &aFieldName, const QString &aCaption, bool aPara)
{
    TGridColumn c = TGridColumn::Of(aFieldName, aCaption);
    c.ReadOnly = true;
    if (aPara)
        c.DisplayFormat = kalmora::ui::TDevExpressHelpers::CurrencyFormat(2, false);
    return c;
}

QList<TGridColumn> TFKartSecim::BakiyeSutunlari(const QString &aTipBasligi)
{
    return {Sutun(CalculatedBakiye(), QStringLiteral("Bakiye"), true), Sutun(CalculatedBakiyeTipi(), aTipBasligi)};
}

std::unique_ptr<IGridRowSource> TFKartSecim::SorguKaynagi(kalmora::orm::ObjectManager &aManager,
                                                          const TBrowseSorgu &aSorgu)
{
    return std::make_unique<TSqlCursorRowSource>(aManager.GetConnection(), aSorgu.Sql, aSorgu.Params);
}

TFKartSecim::TFKartSecim(QWidget *aOwner, const QString &aCaption, int aLoadInterval)
    : TFAramaliSecim(aOwner, aLoadInterval), FCariEkstreModel(std::make_unique<TGridModel>())
{
    setWindowTitle(aCaption);

    QVBoxLayout *rows = Satirlar();
    rows->setContentsMargins(4, 4, 4, 4);
    cbxSearchType()->setVisible(false);

    connect(LoadTimer(), &QTimer::timeout, this, [this] { Handler([this] { LoadTimerTimer(); }); });

    // The focused card: info rows, notes and photo on the right.
    auto *info = new QWidget(pcAdditionalInfo());
    info->setObjectName(QStringLiteral("tsBilgi"));
    auto *infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    auto *infoSplit = new QSplitter(Qt::Vertical, info);
    FInfoPanel = new TBInfoPanel(infoSplit);
    FInfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    auto *notes = new QWidget(infoSplit);
    auto *notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(new QLabel(QStringLiteral("Notlar"), notes));
    FreNotlar = new QPlainTextEdit(notes);
    FreNotlar->setObjectName(QStringLiteral("reNotlar"));
    FreNotlar->setReadOnly(true);
    notesLayout->addWidget(FreNotlar);
    FimgFotograf = new QLabel(infoSplit);
    FimgFotograf->setObjectName(QStringLiteral("imgFotograf"));
    FimgFotograf->setAlignment(Qt::AlignCenter);
    FimgFotograf->setMinimumHeight(80);
    infoLayout->addWidget(infoSplit);
    pcAdditionalInfo()->insertTab(0, info, QStringLiteral("Bilgiler"));
    pcAdditionalInfo()->setCurrentIndex(0);
    pcAdditionalInfo()->show();

    // The statement on the first bottom page.
    auto *statement = new QWidget(pcAdditionalInfoBottom());
    statement->setObjectName(QStringLiteral("tsAdditionalInfoBottomFirst"));
    auto *statementLayout = new QVBoxLayout(statement);
    statementLayout->setContentsMargins(0, 0, 0, 0);
    FgvCariEkstre = new TNorvik_cxGrid(statement);
    FgvCariEkstre->setObjectName(QStringLiteral("gvCariEkstre"));
    statementLayout->addWidget(FgvCariEkstre);
    pcAdditionalInfoBottom()->insertTab(0, statement, QStringLiteral("Cari Ekstresi"));
    pcAdditionalInfoBottom()->setCurrentIndex(0);
    FCariEkstreModel->Columns() = [] {
        QList<TGridColumn> c;
        auto add = [&c](const char *aField, const QString &aCaption, bool aVisible = true) {
            TGridColumn column = TGridColumn::Of(QLatin1String(aField), aCaption);
            column.Visible = aVisible;
            column.ReadOnly = true;
            c << column;
        };
        add("Id", QStringLiteral("Id"), false);
        add("HareketId", QStringLiteral("HareketId"), false);
        add("OldData", QStringLiteral("OldData"), false);
        add("IslemTarihi", QStringLiteral("İşlem Tarihi"));
        add("Aciklama", QStringLiteral("Açıklama"));
        add("FisTipi", QStringLiteral("İşlem Şekli"));
        add("HareketTipi", QStringLiteral("HareketTipi"), false);
        add("Kapali", QStringLiteral("Kapandı"));
        add("BankaPosNo", QStringLiteral("Banka Posu"));
        add("VadeTarihi", QStringLiteral("Vade Tarihi"));
        add("Borc", QStringLiteral("Borç"));
        add("Alacak", QStringLiteral("Alacak"));
        add("Bakiye", QStringLiteral("Bakiye"));
        add("BakiyeTipi", QStringLiteral("Bakiye Tipi"));
        for (TGridColumn &column : c)
            if (column.FieldName == QLatin1String("Borc") || column.FieldName == QLatin1String("Alacak")
                || column.FieldName == QLatin1String("Bakiye"))
                column.DisplayFormat = kalmora::ui::TDevExpressHelpers::CurrencyFormat(2, false);
        return c;
    }();
    FgvCariEkstre->SetDataSource(FCariEkstreModel.get());
    kalmora::ui::TDevExpressGridProperties::Prepare(FgvCariEkstre);
    // Rows of the earlier program's data in red.
    FgvCariEkstre->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (FCariEkstreModel->FieldValue(aRow, QStringLiteral("OldData")).toInt() != 1)
            return false;
        aText = EskiVeriRengi;
        return true;
    };

    FbtnAllActive = popOzel()->addAction(QStringLiteral("Tüm Kartları Aktif Yap"));
    FbtnAllActive->setObjectName(QStringLiteral("btnAllActive"));
    connect(FbtnAllActive, &QAction::triggered, this, [this] {
        Handler([this] {
            if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), TumuAktifMetni(), mbNo))
                return;
            TumunuAktifYap();
            LoadBrowseList(true);
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("İşlem Tamam"));
        });
    });
    connect(popOzel(), &QMenu::aboutToShow, this, [this] { Handler([this] { popOzelPopup(); }); });

    edtSearchText()->installEventFilter(this);
    connect(edtSearchText(), &QLineEdit::textChanged, this, [this] {
        if (FShown)
            edtSearchTextPropertiesChange();
    });
    connect(cbDurum(), &QComboBox::currentIndexChanged, this, [this] {
        if (FShown)
            LoadBrowseList(true);
    });
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Handler([this] { AktifKartiYenile(); }); });
    connect(btnDetailsMonitor(), &QAction::triggered, this, [this] {
        if (btnDetailsMonitor()->isChecked())
            Handler([this] { AktifKartiYenile(true); });
    });
    connect(pcAdditionalInfoBottom(), &QTabWidget::currentChanged, this, [this] {
        if (FShown && btnDetailsMonitor()->isChecked())
            Handler([this] { AltSayfayiDoldur(); });
    });
    btnDetailsMonitor()->setVisible(true);
}

TFKartSecim::~TFKartSecim()
{
    LoadTimer()->stop();
    if (FShown && FKolonAramasi) {
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            // Saved with the list's other settings by the base.
            k->SetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")),
                                cbxSearchType()->currentIndex() + 1);
            k->SetAyarAsInteger(AyarKey(QStringLiteral("SearchColumnName.Id")), int(FSearchColumn));
        }
    }
    FCariEkstreModel->Close();
    BrowseGridModel()->Close();
    // The statement grid goes before its model.
    delete FgvCariEkstre;
}

void TFKartSecim::Handler(const std::function<void()> &aHandler)
{
    try {
        aHandler();
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        kalmora::ui::ShowHandlerException();
    }
}

void TFKartSecim::KolonAramasiKullan()
{
    FKolonAramasi = true;
    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        FSeciliKolonaGoreAra = p->SeciliKolonaGoreAra;
    connect(cbxSearchType(), &QComboBox::currentIndexChanged, this, [this] {
        if (FShown)
            LoadBrowseList(FSeciliKolonaGoreAra);
    });
    connect(BrowseGrid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int aSection) {
        const QString field = BrowseGridModel()->Column(aSection).FieldName;
        if (field.compare(QLatin1String("Adi"), Qt::CaseInsensitive) == 0)
            SearchColumnClick(escAdi);
        else if (field.compare(QLatin1String("Soyadi"), Qt::CaseInsensitive) == 0)
            SearchColumnClick(escSoyadi);
        else if (field.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            SearchColumnClick(escTcKimlik);
    });
}

TEntitySearchType TFKartSecim::SearchType() const
{
    return TEntitySearchType(cbxSearchType()->currentIndex() + 1);
}

void TFKartSecim::SetSeciliKolonaGoreAra(bool aValue)
{
    FSeciliKolonaGoreAra = aValue;
    cbxSearchType()->setVisible(FKolonAramasi && aValue);
}

void TFKartSecim::SearchColumnClick(TEntitySearchColumn aColumn)
{
    FSearchColumn = aColumn;
    static const QStringList fields{QString(), QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("No")};
    const int section = BrowseGridModel()->FindColumn(fields.at(aColumn));
    if (section >= 0) {
        BrowseGrid()->horizontalHeader()->setSortIndicatorShown(true);
        BrowseGrid()->horizontalHeader()->setSortIndicator(section, Qt::DescendingOrder);
    }
    if (FShown)
        LoadBrowseList(FSeciliKolonaGoreAra);
}

void TFKartSecim::DurumDoldur()
{
    const QSignalBlocker block(cbDurum());
    cbDurum()->clear();
    cbDurum()->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    cbDurum()->setCurrentIndex(1);
}

void TFKartSecim::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    DurumDoldur();
    if (FKolonAramasi) {
        int searchType = 0;
        int column = 0;
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            searchType = k->GetAyarAsInteger(AyarKey(QStringLiteral("cbxSearchType.SelectedItem")), 0);
            column = k->GetAyarAsInteger(AyarKey(QStringLiteral("SearchColumnName.Id")), 0);
        }
        const QSignalBlocker block(cbxSearchType());
        cbxSearchType()->setCurrentIndex(searchType >= estStartsWith && searchType <= estEquals ? searchType - 1 : 0);
        if (column >= escAdi && column <= escTcKimlik)
            FSearchColumn = TEntitySearchColumn(column);
        cbxSearchType()->setVisible(FSeciliKolonaGoreAra);
    }
    FShown = true;
    FbtnAllActive->setVisible(!TumuAktifMetni().isEmpty());
    // The first rows at once, not after the typing pause.
    forceLoadBrowseList = true;
    Handler([this] { LoadTimerTimer(); });
    edtSearchText()->setFocus();
}

bool TFKartSecim::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == edtSearchText() && aEvent->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(aEvent)->key();
        // Enter picks what the text finds: a pending load runs first.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && LoadTimer()->isActive())
            Handler([this] { LoadTimerTimer(); });
        SearchTextKeyDown(key);
        if (key == 0)
            return true;
    }
    return TFRepoSecim::eventFilter(aWatched, aEvent);
}

void TFKartSecim::AddSearchRow(QLayout *aRow)
{
    static_cast<QVBoxLayout *>(cxTabSheet1()->layout())->addLayout(aRow);
}

void TFKartSecim::AramayiTemizle()
{
    const QSignalBlocker block(edtSearchText());
    edtSearchText()->clear();
}

QString TFKartSecim::BilgiDegeri(int aIndex) const
{
    return aIndex < FInfoPanel->Items().Count() ? FInfoPanel->Items().Items(aIndex)->Value() : QString();
}

void TFKartSecim::LoadTimerTimer()
{
    LoadTimer()->stop();
    const QString text = edtSearchText()->text();
    const QString filtre = FiltreDurumu();
    if (!forceLoadBrowseList && text == lastSearchText && filtre == lastFiltre)
        return;
    lastSearchText = text;
    lastFiltre = filtre;
    forceLoadBrowseList = false;
    const QString durum = cbDurum()->currentIndex() == 1   ? QStringLiteral("T")
                          : cbDurum()->currentIndex() == 2 ? QStringLiteral("F")
                                                          : QString();
    AktifKartBirakilacak();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++FLoadCount;
    FAktifKart = nullptr;
    FAktifKartId = -1;
    std::unique_ptr<IGridRowSource> rows = BrowseKaynagi(lastSearchText, durum);
    auto source = std::make_unique<TCalcRowSource>(
        std::move(rows), QStringList{CalculatedBakiye(), CalculatedBakiyeTipi()},
        [](const QList<TGridField> &aFields, const QVariantList &aRow) {
            const int i = FieldIndex(aFields, QStringLiteral("BAKIYE"));
            const double bakiye = i >= 0 ? aRow.value(i).toDouble() : 0;
            return QVariantList{std::fabs(bakiye), BakiyeTipi(bakiye)};
        });
    const QList<TGridColumn> shown = Sutunlar();
    for (const TGridColumn &c : shown) {
        const int existing = BrowseGridModel()->FindColumn(c.FieldName);
        if (existing >= 0)
            BrowseGridModel()->Column(existing) = c;
        else
            BrowseGridModel()->Columns() << c;
    }
    // Columns no longer shown (another kind of card) hide as well.
    for (TGridColumn &c : BrowseGridModel()->Columns()) {
        bool listed = false;
        for (const TGridColumn &s : shown)
            listed = listed || s.FieldName.compare(c.FieldName, Qt::CaseInsensitive) == 0;
        c.Visible = listed;
    }
    BrowseGridModel()->Open(std::move(source));
    for (TGridColumn &c : BrowseGridModel()->Columns()) {
        bool listed = false;
        for (const TGridColumn &s : shown)
            listed = listed || s.FieldName.compare(c.FieldName, Qt::CaseInsensitive) == 0;
        c.Visible = listed;
        c.ReadOnly = true;
    }
    BrowseGrid()->ApplyColumnProperties();
    // Shown in the list's order.
    for (int i = 0; i < shown.size(); ++i) {
        const int logical = BrowseGridModel()->FindColumn(shown.at(i).FieldName);
        const int visual = BrowseGrid()->horizontalHeader()->visualIndex(logical);
        if (logical >= 0 && visual != i)
            BrowseGrid()->horizontalHeader()->moveSection(visual, i);
    }
    QGuiApplication::restoreOverrideCursor();
    if (BrowseGridModel()->rowCount() > 0) {
        const int first = shown.isEmpty() ? 0 : std::max(0, BrowseGridModel()->FindColumn(shown.first().FieldName));
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, first));
    }
    AktifKartiYenile();
}

QVariant TFKartSecim::OdakDegeri(const QString &aFieldName) const
{
    const int row = BrowseGrid()->currentIndex().row();
    if (row < 0 || !BrowseGridModel()->Active() || row >= BrowseGridModel()->rowCount())
        return {};
    return BrowseGridModel()->FieldValue(row, aFieldName);
}

void TFKartSecim::AktifKartiYenile(bool aZorla)
{
    const int id = FocusedId();
    if (!aZorla && id == FAktifKartId && (FAktifKart || id < 1))
        return;
    if (id != FAktifKartId)
        AktifKartBirakilacak();
    FAktifKartId = id;
    FAktifKart = id > 0 ? KartGetir(id) : nullptr;
    BilgiPaneliniDoldur(FAktifKart);
    if (btnDetailsMonitor()->isChecked())
        AltSayfayiDoldur();
}

void TFKartSecim::BilgiPaneliniDoldur(TCariBase *aKart)
{
    const QStringList basliklar = BilgiBasliklari();
    FInfoPanel->BeginUpdate();
    if (FInfoPanel->Items().Count() != basliklar.size() + 1) {
        FInfoPanel->Items().Clear();
        TInfoItem *header = FInfoPanel->Items().Add();
        header->SetColor(QColor(233, 235, 241));
        for (const QString &b : basliklar)
            FInfoPanel->Items().Add()->SetCaption(b);
    }
    const QStringList degerler = aKart ? BilgiDegerleri(aKart) : QStringList();
    FInfoPanel->Items().Items(0)->SetCaption(aKart ? KartAdi(aKart) : QString());
    for (int i = 0; i < basliklar.size(); ++i)
        FInfoPanel->Items().Items(i + 1)->SetValue(degerler.value(i));
    FInfoPanel->EndUpdate();

    {
        const QSignalBlocker block(FreNotlar);
        FreNotlar->setPlainText(aKart ? TEntityControlMapper::MemoText(KartNotlari(aKart)) : QString());
    }
    QPixmap foto;
    if (aKart)
        foto.loadFromData(KartFotografi(aKart));
    if (!foto.isNull())
        FimgFotograf->setPixmap(foto);
    else if (NullImageKind() >= 0)
        Tools::SetNullImage(FimgFotograf, TImageKind(NullImageKind()));
    else
        FimgFotograf->clear();
}

void TFKartSecim::EkstreyiYukle()
{
    FCariEkstreModel->Close();
    if (!FAktifKart || pcAdditionalInfoBottom()->currentIndex() != 0)
        return;
    if (!FgetCariEkstresiService)
        FgetCariEkstresiService = std::make_unique<TGetCariEkstresiService>(EkstreManager());
    const TBrowseSorgu sorgu = TGetCariEkstresiService::GetCariEkstresiSorgusu(FAktifKart);
    FCariEkstreModel->Open(std::make_unique<TCalcRowSource>(
        std::make_unique<TSqlCursorRowSource>(FgetCariEkstresiService->GetConnection(), sorgu.Sql, sorgu.Params),
        QStringList{QStringLiteral("BakiyeTipi")}, [](const QList<TGridField> &aFields, const QVariantList &aRow) {
            const int i = FieldIndex(aFields, QStringLiteral("Bakiye"));
            return QVariantList{EkstreBakiyeTipi(i >= 0 ? aRow.value(i).toDouble() : 0)};
        }));
}

void TFKartSecim::KartAc(const QString &aKartClassName, int aId, const TFormParameters &aParameters)
{
    AktifKartBirakilacak();
    if (ExecuteKart(aKartClassName, aId, aParameters) == FormResultCode::Ok)
        LoadTimerTimer(); // the saved card is in the list at once
}

void TFKartSecim::btnNewClick()
{
    KartAc(KartClassName(nullptr), 0, YeniKartParametreleri());
}

void TFKartSecim::btnEditClick()
{
    const int id = FocusedId();
    TCariBase *kart = id > 0 ? KartGetir(id) : nullptr;
    if (!kart)
        return;
    KartAc(KartClassName(kart), kart->Id());
}

void TFKartSecim::btnDeleteClick()
{
    const int id = FocusedId();
    TCariBase *kart = id > 0 ? KartGetir(id) : nullptr;
    if (!kart)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), SilmeMetni(kart), mbNo))
        return;
    FAktifKart = nullptr;
    FAktifKartId = -1;
    KartSil(kart);
    LoadBrowseList(true);
    LoadTimerTimer();
}

void TFKartSecim::btnSelectClick()
{
    ReturnMarkedOrFocused();
}
