#include "main/forms/FNews.h"

#include "main/forms/FDuyuru.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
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
}

void TFNews::LoadNewsFile(const QString &aFileName)
{
    FList->clear();
    AddItems(News::ReadNewsFile(aFileName), nullptr, FList);
}

void TFNews::OpenLink(QTreeWidgetItem *aItem)
{
    const QString link = aItem ? aItem->data(0, LinkRole).toString() : QString();
    if (!link.isEmpty())
        OpenWithHtmlFileHandler(link);
}
