/*
 * Shows the news file as a tree and downloads the pictures its lines need. LoadNewsFile is the way
 * in: it clears the list, adds the lines, puts the cached pictures on them and then has a worker
 * fetch the missing ones, after which the pictures are put on again. FImageStop ties the window to
 * the running fetch: raising it makes the job leave at its next check and makes its completion do
 * nothing. A double-click hands the line's link to the program's opener.
 */
#include "main/forms/FNews.h"

#include "main/forms/FDuyuru.h"
#include "main/forms/FMain.h"

#include "common/BlockingHttp.h"
#include "common/Interaction.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QUrl>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Recursive: a line's children hang under the line itself. The first call passes no parent, which
// puts the lines at the top level of the list.
void AddItems(const std::vector<News::TNewsItem> &aItems, QTreeWidgetItem *aParent, QTreeWidget *aList)
{
    for (const News::TNewsItem &news : aItems) {
        auto *item = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(aList);
        item->setText(0, news.Aciklama);
        item->setText(1, news.TarihSaat);
        item->setData(0, TFNews::LinkRole, news.Link);
        item->setData(0, TFNews::ImageIndexRole, news.ImageIndex);
        AddItems(news.Children, item, aList);
    }
}
} // namespace

TFNews::TFNews(QWidget *aParent) : QWidget(aParent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Haberler"));
    // Esc closes it as it closes every window of the program.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    FList = new QTreeWidget(this);
    FList->setHeaderLabels({QStringLiteral("Açıklama"), QStringLiteral("Tarih/Saat")});
    FList->header()->resizeSection(0, 638);
    FList->header()->resizeSection(1, 120);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setMouseTracking(true); // hot tracking
    FList->setExpandsOnDoubleClick(false);
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *aItem) { OpenLink(aItem); });
    layout->addWidget(FList, 1);

    FDurum = new QLabel(this);
    FDurum->setObjectName(QStringLiteral("lblDurum"));
    FDurum->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FDurum->setWordWrap(true);
    layout->addWidget(FDurum);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FYenile = new QPushButton(QStringLiteral("Yenile"), this);
    connect(FYenile, &QPushButton::clicked, this, &TFNews::YenileIstendi);
    buttons->addWidget(FYenile);
    FCik = new QPushButton(QStringLiteral("Çık"), this);
    connect(FCik, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(FCik);
    layout->addLayout(buttons);
    resize(800, 500);
    // The status label is settled once from this address; a later SetImageServer changes the
    // address without touching the label.
    FImageServer = TFMain::NewsServiceAddress();
    // The request is never sent then; the window says why instead of staying empty.
    const QString hata = FImageServer.isEmpty()
        ? QStringLiteral("Haber sunucusunun adresi ayarlanmamış (HaberSunucusu); haberler alınamaz.")
        : Tools::PlainAddressError(QUrl(FImageServer), QStringLiteral("Haber"));
    FDurum->setText(hata);
    FDurum->setVisible(!hata.isEmpty());
}

TFNews::~TFNews() { StopImageFetch(); }

// The job holds its own share of the flag, so the flag outlives both the reset here and the
// window. Without a running fetch this does nothing.
void TFNews::StopImageFetch()
{
    if (FImageStop)
        FImageStop->store(true);
    FImageStop.reset();
}

// Runs twice per load when pictures are missing: at once for the cached files, then after the
// fetch for the new ones. A line without a valid index or file keeps no icon for now.
void TFNews::ShowImages()
{
    for (QTreeWidgetItemIterator it(FList); *it; ++it) {
        const int index = (*it)->data(0, ImageIndexRole).toInt();
        if (index < 0 || index >= News::NewsImageCount || !QFile::exists(News::NewsImageFileName(index)))
            continue;
        const QIcon icon(News::NewsImageFileName(index));
        if (!icon.isNull())
            (*it)->setIcon(0, icon);
    }
}

void TFNews::FetchMissingImages()
{
    // An earlier fetch is stopped first; its completion then finds its own flag raised and cannot
    // replace the errors of this load.
    StopImageFetch();
    FImageErrors.clear();
    // A set, so a picture that several lines share is fetched once.
    QSet<int> missing;
    for (QTreeWidgetItemIterator it(FList); *it; ++it) {
        const int index = (*it)->data(0, ImageIndexRole).toInt();
        if (index >= 0 && index < News::NewsImageCount && !QFile::exists(News::NewsImageFileName(index)))
            missing.insert(index);
    }
    if (missing.isEmpty() || FImageServer.trimmed().isEmpty())
        return;
    // Off the window's thread: a slow or silent server never freezes it.
    // The job holds only its own state: a window closed meanwhile stops it.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Every fetch gets a fresh flag, as one raised for an earlier fetch stays raised.
    FImageStop = stop;
    auto errors = std::make_shared<QStringList>();
    Tools::RunJobAsync(
        [server = FImageServer, missing, stop, errors] {
            for (const int index : missing) {
                if (stop->load())
                    return;
                // A picture that fails leaves its reason in the list and the loop goes on with the
                // next one.
                const QString error = News::FetchNewsImage(News::NewsImageUrl(server, index),
                                                           News::NewsImageFileName(index), [stop] { return stop->load(); });
                if (!error.isEmpty())
                    *errors << error;
            }
        },
        this,
        [this, stop, errors](const std::optional<QString> &aFailure) {
            if (stop->load())
                return; // a later load or the window's end took over
            FImageErrors = *errors;
            if (aFailure)
                FImageErrors << *aFailure;
            for (const QString &e : FImageErrors)
                qWarning().noquote() << e;
            ShowImages();
            emit ImagesLoaded();
        });
}

void TFNews::LoadNewsFile(const QString &aFileName)
{
    // Cleared before the file is read, so a read that raises cannot leave the lines of the
    // previous file on screen.
    FList->clear();
    AddItems(News::ReadNewsFile(aFileName), nullptr, FList);
    ShowImages();
    FetchMissingImages();
}

void TFNews::OpenLink(QTreeWidgetItem *aItem)
{
    // A double-click without an item, or on a line without a link, opens nothing.
    const QString link = aItem ? aItem->data(0, LinkRole).toString() : QString();
    if (!link.isEmpty())
        OpenWithHtmlFileHandler(link);
}
