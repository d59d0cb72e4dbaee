/*
 * Edits a report design on a graphics scene: bands are stacked down the page, objects are moved on
 * them, and a table beside it shows the properties of the selected one. FDesign is the single
 * source of truth, in millimetres; scene items and table rows are throwaway views of it. An edit
 * changes FDesign, calls Degistir to mark it unsaved, then usually Yenile to build the scene again
 * and refill the table. FBand and FObject hold the selection as indexes, with FObject at -1 when
 * the band itself is selected. FYenileniyor is raised while the views are rebuilt, so their own
 * signals are not taken for user edits. Saving hands the XML to the OnSave callback.
 */
#include "report/forms/FRaporTasarimci.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"

#include <QAction>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

#include <cmath>

namespace {

// Scene units per millimetre: lengths of the design are multiplied by it to be drawn, and scene
// positions are divided by it before they are stored.
constexpr double K = TFRaporTasarimci::KOlcek;
constexpr double KBantBasligi = 5; // mm of the strip naming a band

// Serves both the band menu and the strip captions. The switch has no default; a value outside the
// enum falls through to an empty caption.
QString bantAdi(TReportBandType aType)
{
    switch (aType) {
    case TReportBandType::ReportTitle: return QStringLiteral("Rapor Başlığı");
    case TReportBandType::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case TReportBandType::ColumnHeader: return QStringLiteral("Sütun Başlığı");
    case TReportBandType::GroupHeader: return QStringLiteral("Grup Başlığı");
    case TReportBandType::MasterData: return QStringLiteral("Ana Veri");
    case TReportBandType::DetailData: return QStringLiteral("Detay Veri");
    case TReportBandType::GroupFooter: return QStringLiteral("Grup Alt Bilgisi");
    case TReportBandType::ReportSummary: return QStringLiteral("Rapor Özeti");
    case TReportBandType::PageFooter: return QStringLiteral("Sayfa Alt Bilgisi");
    }
    return {};
}

// Stem of a new object's name, which YeniAd completes: the first memo becomes "Memo", the next
// "Memo1". The stems use plain ASCII letters, unlike the captions on the toolbar.
QString nesneKoku(TReportObjectType aType)
{
    switch (aType) {
    case TReportObjectType::Memo: return QStringLiteral("Memo");
    case TReportObjectType::Line: return QStringLiteral("Cizgi");
    case TReportObjectType::Rect: return QStringLiteral("Cerceve");
    case TReportObjectType::Picture: return QStringLiteral("Resim");
    case TReportObjectType::Barcode: return QStringLiteral("Barkod");
    }
    return {};
}

// Tries the Turkish form first, then the plain one. "12,5" gives 12.5 at once; "12.5" is no valid
// Turkish grouping and is read by the second attempt; "1.250" is valid Turkish and gives 1250. On
// false aValue has been overwritten too, so a caller must not use it.
bool sayiOku(const QString &aText, double &aValue)
{
    bool ok = false;
    aValue = QLocale(QLocale::Turkish).toDouble(aText.trimmed(), &ok);
    if (!ok)
        aValue = aText.trimmed().toDouble(&ok);
    return ok;
}

// Writes in the locale that sayiOku tries first, so a number shown in the property table reads
// back as the same number when its cell is edited.
QString sayiYaz(double aValue)
{
    return QLocale(QLocale::Turkish).toString(aValue, 'g', 10);
}

// Any other text, an empty cell included, counts as no, so a mistyped answer switches the property
// off instead of raising.
bool evetMi(const QString &aText)
{
    const QString t = QLocale(QLocale::Turkish).toLower(aText.trimmed());
    return t == QStringLiteral("evet") || t == QStringLiteral("1") || t == QStringLiteral("true");
}

} // namespace

// An object of a band on the scene: moved on the 1 mm grid, its new place
// written into the design.
class TTasarimNesnesi : public QGraphicsRectItem {
public:
    // FOrigin is the top left corner of the band's area in the scene. FBand and FObject are
    // positions in the design's lists, so an item is valid only until bands or objects are added
    // or removed; Yenile then replaces all items.
    TTasarimNesnesi(TFRaporTasarimci *aForm, int aBand, int aObject, const QPointF &aOrigin)
        : FForm(aForm), FBand(aBand), FObject(aObject), FOrigin(aOrigin)
    {
        const TReportObject &o = nesne();
        // At least 1 mm each way, so that a line, whose Height is 0, still has an area to click
        // on. The stored size is left as it is.
        setRect(0, 0, std::max(1.0, o.Width) * K, std::max(1.0, o.Height) * K);
        // Placed before ItemSendsGeometryChanges is set: itemChange is not told of this first
        // position, so an object stored at 12.4 mm stays there until the user moves it.
        setPos(aOrigin + QPointF(o.Left * K, o.Top * K));
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        // Keys 0 and 1 carry the band and object index on every selectable item of the scene; the
        // selection handler of the form reads them back. Strips and band areas put -1 under key 1.
        setData(0, aBand);
        setData(1, aObject);
        setZValue(2);
    }
    // Looks the object up on each call rather than keeping a reference, because adding to or
    // erasing from the lists can move their elements in memory.
    const TReportObject &nesne() const { return FForm->FDesign.Bands[std::size_t(FBand)].Objects[std::size_t(FObject)]; }

protected:
    QVariant itemChange(GraphicsItemChange aChange, const QVariant &aValue) override
    {
        // Called before the move; the returned point replaces the proposed one. An offset of 12.6
        // mm becomes 13 and one of -3.2 becomes 0. Right and bottom are not limited here.
        if (aChange == ItemPositionChange) {
            // On the 1 mm grid, never left of or above the band.
            QPointF p = aValue.toPointF() - FOrigin;
            p.setX(std::max(0.0, std::round(p.x() / K)) * K);
            p.setY(std::max(0.0, std::round(p.y() / K)) * K);
            return FOrigin + p;
        }
        // Called after the move, with the snapped position. Rounding again removes the floating
        // point residue of multiplying and dividing by K, so whole millimetres are stored.
        if (aChange == ItemPositionHasChanged && !FForm->FYenileniyor) {
            const QPointF p = pos() - FOrigin;
            TReportObject &o = FForm->FDesign.Bands[std::size_t(FBand)].Objects[std::size_t(FObject)];
            o.Left = std::round(p.x() / K);
            o.Top = std::round(p.y() / K);
            FForm->Degistir();
            // Only the property table is refreshed, and only if it shows this object. Yenile would
            // clear the scene and so delete this item in the middle of its own move.
            if (FForm->FBand == FBand && FForm->FObject == FObject)
                FForm->OzellikleriGoster();
        }
        return QGraphicsRectItem::itemChange(aChange, aValue);
    }
    // A sketch of the object, not its printed look: expressions such as "[{Dataset.Field}]" are
    // shown as written. save and restore keep the pen and font from leaking into the items painted
    // next.
    void paint(QPainter *aPainter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const TReportObject &o = nesne();
        const QRectF r = rect();
        aPainter->save();
        const QColor renk = o.Color.isEmpty() ? QColor(Qt::black) : QColor(o.Color);
        if (!o.Fill.isEmpty())
            aPainter->fillRect(r, QColor(o.Fill));
        switch (o.Type) {
        case TReportObjectType::Line:
            aPainter->setPen(QPen(renk, std::max(1.0, o.FrameWidth * K)));
            // A line is either horizontal or vertical, by its longer side: 50 x 0 runs along the
            // top edge, 0 x 30 down the left edge. Equal sides give a horizontal one.
            aPainter->drawLine(r.topLeft(), o.Height <= o.Width ? QPointF(r.right(), r.top()) : QPointF(r.left(), r.bottom()));
            break;
        case TReportObjectType::Rect:
            aPainter->setPen(QPen(renk, std::max(1.0, o.FrameWidth * K)));
            aPainter->drawRect(r);
            break;
        default: {
            aPainter->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
            aPainter->drawRect(r);
            QFont f(o.Font.Name);
            // A font size below 4 is drawn as 4, which also keeps a stored 0 away from
            // setPointSizeF, as that needs a positive size.
            f.setPointSizeF(std::max(4.0, o.Font.Size) * K * 25.4 / 72.0 / 3.0);
            f.setBold(o.Font.Bold);
            aPainter->setFont(f);
            aPainter->setPen(renk);
            QString text = o.Text;
            if (o.Type == TReportObjectType::Barcode)
                text = QStringLiteral("Barkod (%1) %2").arg(o.Symbology, o.Text);
            else if (o.Type == TReportObjectType::Picture)
                text = o.Picture.isEmpty() ? QStringLiteral("Resim %1").arg(o.Text) : QString();
            // The picture is stretched to the whole rectangle, whatever its proportions. Text is
            // empty in this case, so the drawText below adds nothing over it.
            if (o.Type == TReportObjectType::Picture && !o.Picture.isEmpty())
                aPainter->drawImage(r, QImage::fromData(o.Picture));
            const Qt::Alignment h = o.HAlign == TReportHAlign::Right    ? Qt::AlignRight
                                  : o.HAlign == TReportHAlign::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
            aPainter->drawText(r.adjusted(2, 1, -2, -1), int(h | Qt::AlignTop | Qt::TextWordWrap), text);
            // The sketch does not tell single sides apart: any nonzero Frame draws all four, in
            // the object's colour over the dotted outline.
            if (o.Frame)
                aPainter->drawRect(r);
        }
        }
        // Drawn last, so that the selection mark lies over the fill, the picture and the frame.
        if (isSelected()) {
            aPainter->setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
            aPainter->drawRect(r);
        }
        aPainter->restore();
    }

private:
    TFRaporTasarimci *FForm;
    int FBand;
    int FObject;
    QPointF FOrigin;
};

// The page: takes the fields dropped from the field list.
class TTasarimSahnesi : public QGraphicsScene {
public:
    explicit TTasarimSahnesi(TFRaporTasarimci *aForm) : QGraphicsScene(aForm), FForm(aForm) {}

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *aEvent) override { kabul(aEvent); }
    void dragMoveEvent(QGraphicsSceneDragDropEvent *aEvent) override { kabul(aEvent); }
    // The payload is "Dataset.Field" in UTF-8, as TAlanListesi::mimeData writes it. AlanBirak
    // decides whether the place is valid; a drop outside the bands is ignored and changes nothing.
    void dropEvent(QGraphicsSceneDragDropEvent *aEvent) override
    {
        if (!aEvent->mimeData()->hasFormat(TFRaporTasarimci::KAlanMimeTipi)) {
            aEvent->ignore();
            return;
        }
        const QString alan = QString::fromUtf8(aEvent->mimeData()->data(TFRaporTasarimci::KAlanMimeTipi));
        // Split at the last dot, so a dataset name may itself contain dots but a field name may
        // not. The test for more than 0 refuses a payload without a dot or with an empty dataset
        // name.
        const int dot = alan.lastIndexOf(u'.');
        if (dot > 0 && FForm->AlanBirak(alan.left(dot), alan.mid(dot + 1), aEvent->scenePos()))
            aEvent->acceptProposedAction();
        else
            aEvent->ignore();
    }

private:
    // Used for both enter and move: Qt delivers a drop only where the drag was accepted, and the
    // scene's default move handler ignores it when no item below takes it. Only the format counts
    // here, not the position.
    void kabul(QGraphicsSceneDragDropEvent *aEvent)
    {
        if (aEvent->mimeData()->hasFormat(TFRaporTasarimci::KAlanMimeTipi))
            aEvent->acceptProposedAction();
        else
            aEvent->ignore();
    }
    TFRaporTasarimci *FForm;
};

// The role of an item's field name; the item shows the field's caption.
constexpr int KAlanAdiRolu = Qt::UserRole + 1;

// A field's caption from its name: the words of its camel case, Turkish
// letters where the name spells them plainly ("HastaAdiSoyadi" → "Hasta Adı
// Soyadı", "UrunAdi" → "Ürün Adı").
static QString AlanBasligi(const QString &aAlanAdi)
{
    // Looked up by whole word and exact case: "Adi" becomes "Adı", while "Adisyon" is not touched.
    // To spell another word rightly, add it here in the form it has in field names.
    static const QHash<QString, QString> turkce{
        {QStringLiteral("Adi"), QStringLiteral("Adı")},         {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
        {QStringLiteral("Urun"), QStringLiteral("Ürün")},       {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("Unvani"), QStringLiteral("Ünvanı")},   {QStringLiteral("Orani"), QStringLiteral("Oranı")},
        {QStringLiteral("Iskonto"), QStringLiteral("İskonto")}, {QStringLiteral("Sayisi"), QStringLiteral("Sayısı")},
        {QStringLiteral("Odenecek"), QStringLiteral("Ödenecek")}, {QStringLiteral("Gun"), QStringLiteral("Gün")},
        {QStringLiteral("Kdv"), QStringLiteral("KDV")},         {QStringLiteral("Tutari"), QStringLiteral("Tutarı")},
        {QStringLiteral("Fisi"), QStringLiteral("Fişi")},       {QStringLiteral("Fis"), QStringLiteral("Fiş")},
        {QStringLiteral("Islem"), QStringLiteral("İşlem")},     {QStringLiteral("Sekli"), QStringLiteral("Şekli")},
        {QStringLiteral("Sube"), QStringLiteral("Şube")},       {QStringLiteral("Ilac"), QStringLiteral("İlaç")},
        {QStringLiteral("Ili"), QStringLiteral("İli")},         {QStringLiteral("Ilce"), QStringLiteral("İlçe")},
        {QStringLiteral("Toplami"), QStringLiteral("Toplamı")}};
    QStringList kelimeler;
    QString kelime;
    for (qsizetype i = 0; i < aAlanAdi.size(); ++i) {
        const QChar c = aAlanAdi.at(i);
        if (c == u'_' || c == u' ') {
            // Separators end a word and are dropped; the test keeps double or leading ones from
            // giving empty words. exchange hands the word over and empties the buffer in one step.
            if (!kelime.isEmpty())
                kelimeler << std::exchange(kelime, QString());
            continue;
        }
        // A capital starts a word, unless it follows one (an abbreviation as "TC", "KDV").
        const bool yeni = c.isUpper() && !kelime.isEmpty()
            && (!kelime.back().isUpper() || (i + 1 < aAlanAdi.size() && aAlanAdi.at(i + 1).isLower()));
        // "TCKimlikNo" gives "TC", "Kimlik", "No": C follows a capital and is not followed by a
        // small letter, so it stays with T; K follows a capital too, but the i after it shows that
        // a word starts. In "HastaTC" the final C has no successor and stays with T.
        if (yeni)
            kelimeler << std::exchange(kelime, QString());
        kelime += c;
    }
    if (!kelime.isEmpty())
        kelimeler << kelime;
    for (QString &k : kelimeler)
        k = turkce.value(k, k);
    // A name made only of separators yields no words and is returned as it is, so the list never
    // shows a blank caption for it.
    return kelimeler.isEmpty() ? aAlanAdi : kelimeler.join(u' ');
}

// The datasets and their fields; a field is dragged as "Dataset.Field".
class TAlanListesi : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Returns null for a dataset heading, which has no parent, and Qt then starts no drag. Of
    // several items only the first is taken. The field name comes from KAlanAdiRolu, since the
    // visible text is a caption that may be spelled differently.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &aItems) const override
    {
        if (aItems.isEmpty() || !aItems.first()->parent())
            return nullptr;
        auto *data = new QMimeData;
        const QString alan = aItems.first()->parent()->text(0) + u'.' + aItems.first()->data(0, KAlanAdiRolu).toString();
        data->setData(TFRaporTasarimci::KAlanMimeTipi, alan.toUtf8());
        // A plain text form in the syntax of a memo expression, so a field can also be dropped
        // into something that accepts text.
        data->setText(QStringLiteral("[{%1}]").arg(alan));
        return data;
    }
    QStringList mimeTypes() const override { return {TFRaporTasarimci::KAlanMimeTipi}; }
};

// Builds the widgets in code, connects them and ends with an empty design. Buttons and widgets get
// object names, by which they can be found from outside.
TFRaporTasarimci::TFRaporTasarimci(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRaporTasarimci"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı"));
    resize(1000, 700);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(QStringLiteral("Tasarım"), this);
    bar->setObjectName(QStringLiteral("BarManager"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    // Runs a toolbar or table command and turns its exception into a message, since exceptions
    // must not pass through Qt's signal dispatch. EAbort ends the command silently. It is captured
    // by value everywhere below because the slots outlive this constructor.
    auto calistir = [](const std::function<void()> &aAction) {
        try {
            aAction();
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    };
    auto action = [this, bar, calistir](const QString &aName, const QString &aCaption, std::function<void()> aRun) {
        QAction *a = bar->addAction(aCaption);
        a->setObjectName(aName);
        connect(a, &QAction::triggered, this, [aRun, calistir] { calistir(aRun); });
        return a;
    };
    auto *bantlar = new QToolButton(bar);
    bantlar->setObjectName(QStringLiteral("btnBantEkle"));
    bantlar->setText(QStringLiteral("Bant Ekle"));
    bantlar->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(bantlar);
    for (TReportBandType t : {TReportBandType::ReportTitle, TReportBandType::PageHeader, TReportBandType::ColumnHeader,
                              TReportBandType::GroupHeader, TReportBandType::MasterData, TReportBandType::DetailData,
                              TReportBandType::GroupFooter, TReportBandType::ReportSummary, TReportBandType::PageFooter}) {
        QAction *a = menu->addAction(bantAdi(t));
        a->setObjectName(QStringLiteral("actBant%1").arg(int(t)));
        connect(a, &QAction::triggered, this, [this, t, calistir] { calistir([this, t] { BantEkle(t); }); });
    }
    bantlar->setMenu(menu);
    bar->addWidget(bantlar);
    action(QStringLiteral("btnMetin"), QStringLiteral("Metin"), [this] { NesneEkle(TReportObjectType::Memo); });
    action(QStringLiteral("btnCizgi"), QStringLiteral("Çizgi"), [this] { NesneEkle(TReportObjectType::Line); });
    action(QStringLiteral("btnCerceve"), QStringLiteral("Çerçeve"), [this] { NesneEkle(TReportObjectType::Rect); });
    action(QStringLiteral("btnResim"), QStringLiteral("Resim"), [this] { NesneEkle(TReportObjectType::Picture); });
    action(QStringLiteral("btnBarkod"), QStringLiteral("Barkod"), [this] { NesneEkle(TReportObjectType::Barcode); });
    action(QStringLiteral("btnSil"), QStringLiteral("Sil"), [this] { SeciliyiSil(); });
    bar->addSeparator();
    action(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), [this] { Kaydet(); });
    action(QStringLiteral("btnFarkliKaydet"), QStringLiteral("Farklı Kaydet"), [this] { FarkliKaydet(); });
    action(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), [this] { CloseWindow(); });

    auto *splitter = new QSplitter(this);
    FAlanlar = new TAlanListesi(splitter);
    FAlanlar->setObjectName(QStringLiteral("lstAlanlar"));
    FAlanlar->setHeaderLabel(QStringLiteral("Alanlar"));
    FAlanlar->setDragEnabled(true);
    FAlanlar->setDragDropMode(QAbstractItemView::DragOnly);
    FSahne = new TTasarimSahnesi(this);
    FGorunum = new QGraphicsView(FSahne, splitter);
    FGorunum->setObjectName(QStringLiteral("Sayfa"));
    FGorunum->setAcceptDrops(true);
    FGorunum->setBackgroundBrush(QColor(128, 128, 128));
    FOzellikler = new QTableWidget(0, 2, splitter);
    FOzellikler->setObjectName(QStringLiteral("tblOzellikler"));
    FOzellikler->setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    FOzellikler->horizontalHeader()->setStretchLastSection(true);
    FOzellikler->verticalHeader()->hide();
    // Index 1 is the page view: it takes the extra width when the window grows, while the field
    // list and the property table keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 600, 220});
    layout->addWidget(splitter, 1);

    // Clearing the scene and reselecting the item in Yenile fire this signal as well; the flag
    // keeps FBand and FObject from being overwritten by a half-built scene.
    connect(FSahne, &QGraphicsScene::selectionChanged, this, [this] {
        if (FYenileniyor)
            return;
        const QList<QGraphicsItem *> items = FSahne->selectedItems();
        // A click on empty ground keeps the last FBand and FObject, so the property table stays
        // filled and NesneEkle still knows its band.
        if (items.isEmpty())
            return;
        FBand = items.first()->data(0).toInt();
        FObject = items.first()->data(1).toInt();
        OzellikleriGoster();
    });
    // Also fires for each cell that OzellikleriGoster fills; without the flag every refresh would
    // be written back as an edit. Column 0 holds the name of the property, which is the key for
    // OzellikYaz.
    connect(FOzellikler, &QTableWidget::itemChanged, this, [this, calistir](QTableWidgetItem *aItem) {
        if (FYenileniyor || aItem->column() != 1)
            return;
        const QString ozellik = FOzellikler->item(aItem->row(), 0)->text();
        // Both texts are copied before the call is queued: by the time it runs, the item may have
        // been deleted by a refill of the table.
        const QString deger = aItem->text();
        // Rebuilding the table inside its own signal is deferred.
        QMetaObject::invokeMethod(
            this, [this, ozellik, deger, calistir] { calistir([&] { OzellikYaz(ozellik, deger); }); }, Qt::QueuedConnection);
    });
    // Must stay last: it runs Yenile, which needs the scene and the property table made above.
    SetDesign(YeniTasarim());
}

TFRaporTasarimci::~TFRaporTasarimci() = default;

QGraphicsScene *TFRaporTasarimci::Scene() const
{
    return FSahne;
}

// A page without bands. NesneEkle refuses to work on it until the first band has been added.
TReportDesign TFRaporTasarimci::YeniTasarim()
{
    TReportDesign d;
    d.Page = TReportPage(); // A4 portrait, 10 mm margins
    d.Page.Width = 210;
    d.Page.Height = 297;
    d.Page.MarginLeft = d.Page.MarginTop = d.Page.MarginRight = d.Page.MarginBottom = 10;
    return d;
}

// Replaces the design and drops the unsaved mark without asking, so a caller must have dealt with
// earlier changes. Selects the first band, or nothing (-1) when there is none.
void TFRaporTasarimci::SetDesign(const TReportDesign &aDesign)
{
    FDesign = aDesign;
    FBand = FDesign.Bands.empty() ? -1 : 0;
    FObject = -1;
    FDegisti = false;
    Yenile();
}

// Rebuilds the field list. A dataset without a name is skipped, as its fields could not be
// addressed as "[{Dataset.Field}]".
void TFRaporTasarimci::SetDatasets(const QList<TRaporVeriSeti> &aDatasets)
{
    FAlanlar->clear();
    for (const TRaporVeriSeti &s : aDatasets) {
        if (s.Adi.isEmpty())
            continue;
        auto *top = new QTreeWidgetItem(FAlanlar, {s.Adi});
        // Enabled only: a heading can be neither selected nor dragged, as only fields may be
        // dropped on the page.
        top->setFlags(Qt::ItemIsEnabled);
        for (const TRaporVeriAlani &f : s.Alanlar) {
            auto *item = new QTreeWidgetItem(top, {AlanBasligi(f.Adi)});
            // The real name is kept beside the caption because the caption cannot be turned back
            // into it: the drag must carry "UrunAdi", not "Ürün Adı".
            item->setData(0, KAlanAdiRolu, f.Adi);
            item->setToolTip(0, QStringLiteral("[{%1.%2}]").arg(s.Adi, f.Adi));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    FAlanlar->expandAll();
}

void TFRaporTasarimci::Degistir()
{
    FDegisti = true;
}

// Bands and objects share one set of names, so both are searched. With "Memo" and "Memo1" taken it
// returns "Memo2"; a free stem is returned without a number. The casts only allow the calls: what
// is found is tested, never changed.
QString TFRaporTasarimci::YeniAd(const QString &aKok) const
{
    QString ad = aKok;
    for (int n = 1; const_cast<TReportDesign &>(FDesign).FindObject(ad) || const_cast<TReportDesign &>(FDesign).FindBand(ad); ++n)
        ad = aKok + QString::number(n);
    return ad;
}

// Rebuilds the scene from FDesign. clear deletes every item, so no pointer to an item may be kept
// across this call, and it must not be reached from inside an item's own event.
void TFRaporTasarimci::Yenile()
{
    FYenileniyor = true;
    // The guard lowers the flag on each way out, an exception included; if it stayed up, clicks
    // and edits would be ignored from then on.
    const auto done = qScopeGuard([this] { FYenileniyor = false; });
    FSahne->clear();
    FBantUstleri.clear();
    const TReportPage &p = FDesign.Page;
    // Z order from back to front: paper -2, margin frame -1, strips and band areas 0, captions 1,
    // objects 2. Objects must stay on top to receive the clicks.
    FSahne->addRect(0, 0, p.Width * K, p.Height * K, QPen(Qt::black), QBrush(Qt::white))->setZValue(-2);
    const double left = p.MarginLeft * K;
    const double width = (p.Width - p.MarginLeft - p.MarginRight) * K;
    FSahne->addRect(left, p.MarginTop * K, width, (p.Height - p.MarginTop - p.MarginBottom) * K,
                    QPen(QColor(200, 200, 200), 0, Qt::DashLine))->setZValue(-1);
    // y runs down the page: strip, area, then a 2 mm gap. With a top margin of 10 mm and bands 10
    // and 6 mm high, the first area spans 15 to 25, the second strip starts at 27 and its area at
    // 32. The strips and gaps exist only here, not in the design.
    double y = p.MarginTop * K;
    for (int b = 0; b < int(FDesign.Bands.size()); ++b) {
        const TReportBand &band = FDesign.Bands[std::size_t(b)];
        auto *strip = FSahne->addRect(left, y, width, KBantBasligi * K, QPen(Qt::NoPen), QBrush(QColor(220, 230, 240)));
        strip->setData(0, b);
        strip->setData(1, -1);
        strip->setFlag(QGraphicsItem::ItemIsSelectable);
        QString caption = bantAdi(band.Type) + QStringLiteral(": ") + band.Name;
        if (!band.DataSet.isEmpty())
            caption += QStringLiteral(" (%1)").arg(band.DataSet);
        auto *text = FSahne->addSimpleText(caption);
        text->setPos(left + 4, y + 2);
        text->setZValue(1);
        y += KBantBasligi * K;
        // The top of the area below the strip, in scene units, one entry for each band in order.
        // AlanBirak and BantNoktasi convert with these values, so they are right only after a
        // Yenile.
        FBantUstleri << y;
        auto *area = FSahne->addRect(left, y, width, std::max(1.0, band.Height) * K,
                                     QPen(b == FBand && FObject < 0 ? QColor(0, 120, 215) : QColor(180, 180, 180)));
        area->setData(0, b);
        area->setData(1, -1);
        area->setFlag(QGraphicsItem::ItemIsSelectable);
        area->setZValue(0);
        for (int o = 0; o < int(band.Objects.size()); ++o) {
            auto *item = new TTasarimNesnesi(this, b, o, QPointF(left, y));
            FSahne->addItem(item);
            // Restores the selection that clear removed. The resulting signal is ignored because
            // the flag is up.
            if (b == FBand && o == FObject)
                item->setSelected(true);
        }
        // The same 1 mm minimum as the drawn area above and the hit test in AlanBirak; the three
        // must agree or drops land in the wrong band.
        y += std::max(1.0, band.Height) * K + 2 * K;
    }
    // Grows beyond the paper when strips and gaps push the last bands below its edge, so that
    // these can still be scrolled to.
    FSahne->setSceneRect(-10, -10, p.Width * K + 20, std::max(p.Height * K, y) + 20);
    OzellikleriGoster();
}

// The scene point of a place in a band given in mm, the reverse of the conversion in AlanBirak.
// For an unknown band value() gives 0, so the point is then measured from the top of the scene.
QPointF TFRaporTasarimci::BantNoktasi(int aBand, double aLeftMm, double aTopMm) const
{
    return QPointF(FDesign.Page.MarginLeft * K + aLeftMm * K, FBantUstleri.value(aBand) + aTopMm * K);
}

// Adds a band, selects it and returns its index. Indexes of the bands after it move up by one.
int TFRaporTasarimci::BantEkle(TReportBandType aType)
{
    TReportBand band;
    band.Type = aType;
    band.Height = aType == TReportBandType::MasterData || aType == TReportBandType::DetailData ? 6 : 10;
    // True only for a MasterData band when the design has none yet. That one is named
    // "DetailData1", the name fed by the last dataset of the preview; if something else holds the
    // name as a band, the stem "AnaVeri" is used.
    bool firstData = aType == TReportBandType::MasterData;
    for (const TReportBand &b : FDesign.Bands)
        firstData = firstData && b.Type != TReportBandType::MasterData;
    band.Name = firstData ? QStringLiteral("DetailData1") : YeniAd(QStringLiteral("Bant"));
    if (firstData && FDesign.FindBand(band.Name))
        band.Name = YeniAd(QStringLiteral("AnaVeri"));
    // Among the others in printing order: after the last band of its type or an earlier one.
    int at = 0;
    // Compares the numeric values of the enum, so these must rise in printing order. The loop
    // stops at the first band of a later type; an equal type is passed, which puts a new band
    // behind its kin.
    while (at < int(FDesign.Bands.size()) && int(FDesign.Bands[std::size_t(at)].Type) <= int(aType))
        ++at;
    FDesign.Bands.insert(FDesign.Bands.begin() + at, band);
    FBand = at;
    FObject = -1;
    Degistir();
    Yenile();
    return at;
}

// Adds an object at the top left of the selected band, selects it and returns its index within
// that band.
int TFRaporTasarimci::NesneEkle(TReportObjectType aType)
{
    if (FDesign.Bands.empty())
        throw Exception(QStringLiteral("Önce bir bant ekleyiniz."));
    // Falls back to the last band when the selection is not valid. The list is known not to be
    // empty here, so the index is never negative.
    const int b = FBand >= 0 && FBand < int(FDesign.Bands.size()) ? FBand : int(FDesign.Bands.size()) - 1;
    TReportBand &band = FDesign.Bands[std::size_t(b)];
    TReportObject o;
    o.Type = aType;
    o.Name = YeniAd(nesneKoku(aType));
    o.Width = 40;
    // Between 1 and 6 mm and no higher than the band where possible: a 4 mm band gives 4, a 10 mm
    // band gives 6. Lines, barcodes and pictures set their own height below.
    o.Height = std::max(1.0, std::min(band.Height, 6.0));
    switch (aType) {
    case TReportObjectType::Line:
        o.Height = 0;
        o.Width = 50;
        o.FrameWidth = 0.3;
        break;
    case TReportObjectType::Rect: o.Frame = FrameAll; break;
    case TReportObjectType::Barcode:
        o.Symbology = QStringLiteral("code128");
        o.Text = QStringLiteral("'1234567890'"); // an expression: a literal here
        o.Width = 50;
        o.Height = 15;
        // The band grows to hold the object but never shrinks: a barcode in a 10 mm band raises it
        // to 15, one in a 20 mm band leaves it at 20.
        if (band.Height < o.Height)
            band.Height = o.Height;
        break;
    case TReportObjectType::Picture:
        o.Width = 30;
        o.Height = 20;
        if (band.Height < o.Height)
            band.Height = o.Height;
        break;
    default: o.Text = QStringLiteral("Metin"); break;
    }
    band.Objects.push_back(o);
    FBand = b;
    FObject = int(band.Objects.size()) - 1;
    Degistir();
    Yenile();
    return FObject;
}

// Turns a dropped field into a memo at that place. Returns false, with the design untouched, when
// the point lies in no band's area; the strips with the captions do not count.
bool TFRaporTasarimci::AlanBirak(const QString &aDataset, const QString &aField, const QPointF &aScenePos)
{
    const double left = FDesign.Page.MarginLeft * K;
    const double width = (FDesign.Page.Width - FDesign.Page.MarginLeft - FDesign.Page.MarginRight) * K;
    for (int b = 0; b < FBantUstleri.size(); ++b) {
        TReportBand &band = FDesign.Bands[std::size_t(b)];
        const double top = FBantUstleri.at(b);
        if (aScenePos.y() < top || aScenePos.y() > top + std::max(1.0, band.Height) * K || aScenePos.x() < left
            || aScenePos.x() > left + width)
            continue;
        // A data band without a dataset takes that of its first dropped field. One that already
        // has a dataset keeps it, even if the field comes from another.
        const bool data = band.Type == TReportBandType::MasterData || band.Type == TReportBandType::DetailData;
        if (data && band.DataSet.isEmpty())
            band.DataSet = aDataset;
        TReportObject o;
        o.Type = TReportObjectType::Memo;
        // By the designs' convention the data cell of field N is "RaporHareketleri"+N.
        QString stem = aDataset;
        stem.remove(u' ');
        // Dataset "Rapor Hareketleri" and field "UrunAdi" give "RaporHareketleriUrunAdi"; dropping
        // the same field again gives the name with 1 at its end.
        o.Name = YeniAd(stem + aField);
        o.Text = QStringLiteral("[{%1.%2}]").arg(aDataset, aField);
        o.Left = std::round((aScenePos.x() - left) / K);
        o.Top = std::max(0.0, std::round((aScenePos.y() - top) / K));
        o.Width = 40;
        // Limited to what is left of the band: in a 10 mm band a drop at 7 mm gives a height of 3,
        // one at 2 mm gives 6. At the very bottom 1 mm remains as the minimum.
        o.Height = std::max(1.0, std::min(band.Height - o.Top, 6.0));
        band.Objects.push_back(o);
        FBand = b;
        FObject = int(band.Objects.size()) - 1;
        Degistir();
        Yenile();
        return true;
    }
    return false;
}

// Deletes the selected object at once, but a band only after a question whose default is No, since
// its objects go with it. After an object is deleted its band stays selected, so a second call
// asks about the band.
void TFRaporTasarimci::SeciliyiSil()
{
    if (FBand < 0 || FBand >= int(FDesign.Bands.size()))
        return;
    TReportBand &band = FDesign.Bands[std::size_t(FBand)];
    if (FObject >= 0 && FObject < int(band.Objects.size())) {
        band.Objects.erase(band.Objects.begin() + FObject);
        FObject = -1;
    } else {
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       u'[' + band.Name + QStringLiteral("] bandı nesneleriyle birlikte silinecektir! Onaylıyormusunuz?"),
                                       mbNo))
            return;
        FDesign.Bands.erase(FDesign.Bands.begin() + FBand);
        // Selects the band that moved into the gap, or the new last one: of three bands, deleting
        // index 0 leaves 0 selected, deleting index 2 selects 1. -1 means no band is left.
        FBand = FDesign.Bands.empty() ? -1 : std::min(FBand, int(FDesign.Bands.size()) - 1);
    }
    Degistir();
    Yenile();
}

// Stores the indexes without checking them; the methods that use the selection test the range
// first. Pass -1 as aObject to select the band itself.
void TFRaporTasarimci::Sec(int aBand, int aObject)
{
    FBand = aBand;
    FObject = aObject;
    Yenile();
}

// Moves an object by code, in mm from the band's top left corner, with negative values becoming 0.
// The scene item is not moved but rebuilt by Yenile, so itemChange plays no part.
void TFRaporTasarimci::NesneyiTasi(int aBand, int aObject, double aLeft, double aTop)
{
    TReportObject &o = FDesign.Bands.at(std::size_t(aBand)).Objects.at(std::size_t(aObject));
    o.Left = std::max(0.0, Yuvarla(aLeft));
    o.Top = std::max(0.0, Yuvarla(aTop));
    Degistir();
    Yenile();
}

// Fills the table with the properties of the selected object or band; with no valid band it
// becomes empty.
void TFRaporTasarimci::OzellikleriGoster()
{
    // Yenile calls this with the flag already raised. Restoring the earlier value, rather than
    // setting false, leaves the flag up until the caller has finished.
    const bool was = FYenileniyor;
    FYenileniyor = true;
    const auto done = qScopeGuard([this, was] { FYenileniyor = was; });
    QList<std::pair<QString, QString>> rows;
    if (FBand >= 0 && FBand < int(FDesign.Bands.size())) {
        const TReportBand &band = FDesign.Bands[std::size_t(FBand)];
        if (FObject >= 0 && FObject < int(band.Objects.size())) {
            const TReportObject &o = band.Objects[std::size_t(FObject)];
            // The names in the first column are keys: OzellikYaz compares them letter by letter. A
            // name changed here alone would make edits of that row end there without any effect.
            rows = {{QStringLiteral("Ad"), o.Name},
                    {QStringLiteral("Sol"), sayiYaz(o.Left)},
                    {QStringLiteral("Üst"), sayiYaz(o.Top)},
                    {QStringLiteral("Genişlik"), sayiYaz(o.Width)},
                    {QStringLiteral("Yükseklik"), sayiYaz(o.Height)}};
            if (o.Type == TReportObjectType::Memo || o.Type == TReportObjectType::Barcode
                || o.Type == TReportObjectType::Picture)
                rows << std::pair{QStringLiteral("Metin"), o.Text};
            if (o.Type == TReportObjectType::Memo)
                rows << std::pair{QStringLiteral("Yazı Tipi"), o.Font.Name}
                     << std::pair{QStringLiteral("Yazı Boyutu"), sayiYaz(o.Font.Size)}
                     << std::pair{QStringLiteral("Kalın"), o.Font.Bold ? QStringLiteral("Evet") : QStringLiteral("Hayır")}
                     << std::pair{QStringLiteral("Hizalama"), o.HAlign == TReportHAlign::Right    ? QStringLiteral("Sağ")
                                                              : o.HAlign == TReportHAlign::Center ? QStringLiteral("Orta")
                                                                                                  : QStringLiteral("Sol")}
                     << std::pair{QStringLiteral("Biçim"), o.Format}
                     << std::pair{QStringLiteral("Çerçeve"), o.Frame ? QStringLiteral("Evet") : QStringLiteral("Hayır")}
                     << std::pair{QStringLiteral("Genişleyen"), o.Stretch ? QStringLiteral("Evet") : QStringLiteral("Hayır")};
            if (o.Type == TReportObjectType::Barcode)
                rows << std::pair{QStringLiteral("Barkod Türü"), o.Symbology};
            // The path is shown empty because the design keeps the bytes of the picture, not where
            // they came from.
            if (o.Type == TReportObjectType::Picture)
                rows << std::pair{QStringLiteral("Resim Dosyası"), QString()};
            rows << std::pair{QStringLiteral("Gizle Koşulu"), o.HideWhen};
        } else {
            rows = {{QStringLiteral("Ad"), band.Name},
                    {QStringLiteral("Yükseklik"), sayiYaz(band.Height)},
                    {QStringLiteral("Veri Seti"), band.DataSet},
                    {QStringLiteral("Koşul"), band.Condition},
                    {QStringLiteral("Sonra Yeni Sayfa"), band.NewPageAfter ? QStringLiteral("Evet") : QStringLiteral("Hayır")}};
        }
    }
    FOzellikler->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto *name = new QTableWidgetItem(rows.at(r).first);
        // Without the editable flag, so the key in this column cannot be altered by the user; only
        // the value beside it can.
        name->setFlags(Qt::ItemIsEnabled);
        FOzellikler->setItem(r, 0, name);
        FOzellikler->setItem(r, 1, new QTableWidgetItem(rows.at(r).second));
    }
}

// Writes one edited cell into the design. A refused value raises before its target is changed, and
// calistir shows the message. Every early return leaves the design unmarked.
void TFRaporTasarimci::OzellikYaz(const QString &aOzellik, const QString &aDeger)
{
    if (FBand < 0 || FBand >= int(FDesign.Bands.size()))
        return;
    TReportBand &band = FDesign.Bands[std::size_t(FBand)];
    double number = 0;
    // Checks the range, then rounds to 0.1: "12,34" is stored as 12.3. The test for a finite
    // number is needed because "nan" can be read as a number and would pass both comparisons.
    auto sayi = [&](double &aTarget, double aMin, double aMax = KReportMaxLength) {
        if (!sayiOku(aDeger, number) || !std::isfinite(number) || number < aMin || number > aMax)
            throw Exception(QStringLiteral("\"%1\" için geçerli bir sayı giriniz.").arg(aOzellik));
        aTarget = std::round(number * 10) / 10;
    };
    auto ad = [&](QString &aTarget) {
        const QString name = aDeger.trimmed();
        if (name.isEmpty())
            throw Exception(QStringLiteral("Ad boş olamaz."));
        // An unchanged name is let through first, since the search would find the item itself and
        // report its own name as taken.
        if (name != aTarget && (FDesign.FindObject(name) || FDesign.FindBand(name)))
            throw Exception(QStringLiteral("\"%1\" adı tasarımda zaten kullanılıyor.").arg(name));
        aTarget = name;
    };
    if (FObject >= 0 && FObject < int(band.Objects.size())) {
        TReportObject &o = band.Objects[std::size_t(FObject)];
        if (aOzellik == QStringLiteral("Ad"))
            ad(o.Name);
        else if (aOzellik == QStringLiteral("Sol"))
            sayi(o.Left, 0), o.Left = Yuvarla(o.Left);
        else if (aOzellik == QStringLiteral("Üst"))
            sayi(o.Top, 0), o.Top = Yuvarla(o.Top);
        else if (aOzellik == QStringLiteral("Genişlik"))
            sayi(o.Width, 0);
        else if (aOzellik == QStringLiteral("Yükseklik"))
            sayi(o.Height, 0);
        else if (aOzellik == QStringLiteral("Metin"))
            o.Text = aDeger;
        else if (aOzellik == QStringLiteral("Yazı Tipi"))
            o.Font.Name = aDeger.trimmed().isEmpty() ? o.Font.Name : aDeger.trimmed();
        else if (aOzellik == QStringLiteral("Yazı Boyutu"))
            sayi(o.Font.Size, 1, KReportMaxFontSize);
        else if (aOzellik == QStringLiteral("Kalın"))
            o.Font.Bold = evetMi(aDeger);
        else if (aOzellik == QStringLiteral("Hizalama")) {
            // Lowercased by Turkish rules to match the words the table shows. Anything other than
            // "sağ" or "orta" aligns to the left.
            const QString h = QLocale(QLocale::Turkish).toLower(aDeger.trimmed());
            o.HAlign = h == QStringLiteral("sağ") ? TReportHAlign::Right : h == QStringLiteral("orta") ? TReportHAlign::Center : TReportHAlign::Left;
        } else if (aOzellik == QStringLiteral("Biçim"))
            o.Format = aDeger.trimmed();
        else if (aOzellik == QStringLiteral("Çerçeve"))
            o.Frame = evetMi(aDeger) ? FrameAll : 0;
        else if (aOzellik == QStringLiteral("Genişleyen"))
            o.Stretch = evetMi(aDeger);
        else if (aOzellik == QStringLiteral("Barkod Türü")) {
            const QString s = aDeger.trimmed().toLower();
            if (!QStringList{QStringLiteral("ean13"), QStringLiteral("code128"), QStringLiteral("datamatrix"), QStringLiteral("qr")}.contains(s))
                throw Exception(QStringLiteral("Barkod türü ean13, code128, datamatrix veya qr olmalıdır."));
            o.Symbology = s;
        } else if (aOzellik == QStringLiteral("Resim Dosyası")) {
            // The cell is normally blank, so a blank value means no new file: the present picture
            // stays and the design is not marked as changed.
            if (aDeger.trimmed().isEmpty())
                return;
            QFile f(aDeger.trimmed());
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Resim dosyası açılamadı: %1").arg(aDeger.trimmed()));
            // Checked before readAll, so a file refused here by an exception is not read into
            // memory.
            CheckReportPictureSize(f.size());
            const QByteArray bytes = f.readAll();
            // Decoded only to prove that it is an image. What is stored is the file's own content,
            // in its original format.
            if (QImage::fromData(bytes).isNull())
                throw Exception(QStringLiteral("Dosya bir resim değil: %1").arg(aDeger.trimmed()));
            o.Picture = bytes;
        } else if (aOzellik == QStringLiteral("Gizle Koşulu"))
            o.HideWhen = aDeger.trimmed();
        else
            return;
    } else {
        if (aOzellik == QStringLiteral("Ad"))
            ad(band.Name);
        else if (aOzellik == QStringLiteral("Yükseklik"))
            sayi(band.Height, 1);
        else if (aOzellik == QStringLiteral("Veri Seti"))
            band.DataSet = aDeger.trimmed();
        else if (aOzellik == QStringLiteral("Koşul"))
            band.Condition = aDeger.trimmed();
        else if (aOzellik == QStringLiteral("Sonra Yeni Sayfa"))
            band.NewPageAfter = evetMi(aDeger);
        else
            return;
    }
    // Reached only when a property was really written, as unknown names have returned above.
    Degistir();
    Yenile();
}

// Returns true only when the design was stored. Without a handler in OnSave nothing can be stored
// and the answer is false.
bool TFRaporTasarimci::kaydet(bool aFarkli)
{
    if (!OnSave)
        return false;
    const QByteArray xml = FDesign.ToXml();
    // The design must read back before it is stored.
    TReportDesign::FromXml(xml);
    if (!OnSave(xml, aFarkli))
        return false;
    // Cleared only after OnSave reported success. When it returns false or raises, the changes
    // still count as unsaved and closing asks about them.
    FDegisti = false;
    return true;
}

bool TFRaporTasarimci::Kaydet()
{
    return kaydet(false);
}

bool TFRaporTasarimci::FarkliKaydet()
{
    return kaydet(true);
}

// Decides whether the window may close. Without changes it does so at once; No closes and drops
// them, Cancel keeps the window open.
bool TFRaporTasarimci::FormCloseQuery()
{
    if (!FDegisti)
        return true;
    const int answer = Tools::Interaction().Ask(QStringLiteral("Onay"),
                                                QStringLiteral("Tasarımda yapılan değişiklikler kaydedilsin mi?"),
                                                {mbYes, mbNo, mbCancel}, {}, mbYes);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes) {
        try {
            // A save that returns false, for instance because the handler refused it, also keeps
            // the window open, so the changes are not lost.
            return kaydet(false);
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            return false;
        }
    }
    return true;
}
