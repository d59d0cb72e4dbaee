#pragma once

#include "main/News.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Haberler": the maker's news file as a tree with the columns "Açıklama" and
// "Tarih/Saat". A double-click opens the line's link (web addresses only);
// "Yenile" asks the main window to fetch the news again.
class TFNews : public QWidget {
    Q_OBJECT
public:
    // The line's link and image index are kept in these roles of column 0.
    static constexpr int LinkRole = Qt::UserRole;
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    explicit TFNews(QWidget *aParent = nullptr);
    ~TFNews() override;

    // Where the lines' pictures come from: the news service (empty: none is
    // downloaded, the cached ones still show).
    void SetImageServer(const QString &aAddress) { FImageServer = aAddress; }
    // Why pictures of the last load could not be had.
    const QStringList &ImageErrors() const { return FImageErrors; }

    // Fills the list from the news file; no file leaves it empty. Raises
    // Exception for a damaged file (the list is then empty).
    void LoadNewsFile(const QString &aFileName = News::NewsFileName());

    QTreeWidget *List() const { return FList; }
    QPushButton *YenileButton() const { return FYenile; }
    QPushButton *CikButton() const { return FCik; }
    // Shown while the news service is unset or not https: "Yenile" then brings nothing.
    QLabel *DurumLabel() const { return FDurum; }

signals:
    void YenileIstendi();
    // The pictures downloaded for the last load are shown.
    void ImagesLoaded();

private:
    void OpenLink(QTreeWidgetItem *aItem);
    // Each line's picture from the cache; the missing ones fetched by a worker.
    void ShowImages();
    void FetchMissingImages();
    // The running fetch stops at its next picture or read, and its end is
    // no longer shown.
    void StopImageFetch();

    QString FImageServer;
    QStringList FImageErrors;
    std::shared_ptr<std::atomic<bool>> FImageStop;

    QTreeWidget *FList = nullptr;
    QPushButton *FYenile = nullptr;
    QPushButton *FCik = nullptr;
    QLabel *FDurum = nullptr;
};
