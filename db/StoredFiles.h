#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A store of named files delivered with the program: each item has a unique
// name, the name of the file it was made from and its content, kept
// compressed. Items come from the Qt resources under
// ":/db/stored/<store name>/<item name>" and from items added at run time.
class TStoredFiles {
public:
    explicit TStoredFiles(const QString &aStoreName);

    const QString &StoreName() const { return FStoreName; }

    // Adds or replaces an item.
    void AddItem(const QString &aName, const QString &aFileName, const QByteArray &aContent);
    bool Contains(const QString &aName) const;
    // The content; none when the store lacks the item.
    std::optional<QByteArray> Content(const QString &aName) const;
    // The file name the item was made from; empty when it is missing.
    QString FileName(const QString &aName) const;
    // Writes the content to aPath; false when the item is missing or the
    // file cannot be written.
    bool SaveToFile(const QString &aName, const QString &aPath) const;

private:
    struct Item {
        QString FileName;
        QByteArray Compressed;
    };
    QString ResourcePath(const QString &aName) const;

    QString FStoreName;
    QHash<QString, Item> FItems;
};
