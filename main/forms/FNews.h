#pragma once

#include "main/News.h"

#include <QWidget>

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

    // Fills the list from the news file; no file leaves it empty. Raises
    // Exception for a damaged file (the list is then empty).
    void LoadNewsFile(const QString &aFileName = News::NewsFileName());

    QTreeWidget *List() const { return FList; }
    QPushButton *YenileButton() const { return FYenile; }
    QPushButton *CikButton() const { return FCik; }

signals:
    void YenileIstendi();

private:
    void OpenLink(QTreeWidgetItem *aItem);

    QTreeWidget *FList = nullptr;
    QPushButton *FYenile = nullptr;
    QPushButton *FCik = nullptr;
};
