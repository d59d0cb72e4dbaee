#pragma once

#include <QList>
#include <QString>

// One cell of a sharing message.
class TPaylasimMessageItemDto {
public:
    TPaylasimMessageItemDto() = default;
    TPaylasimMessageItemDto(const QString &aValue, int aSize, bool aIsLastItem)
        : FValue(aValue), FSize(aSize), FIsLastItem(aIsLastItem) {}

    const QString &Value() const { return FValue; }
    void SetValue(const QString &aValue) { FValue = aValue; }
    // The cell's width in characters.
    int Size() const { return FSize; }
    void SetSize(int aValue) { FSize = aValue; }
    // The last cell of its line.
    bool IsLastItem() const { return FIsLastItem; }
    void SetIsLastItem(bool aValue) { FIsLastItem = aValue; }

private:
    QString FValue;
    int FSize = 0;
    bool FIsLastItem = false;
};

// A structured message (header, a line of column titles, rows, footer) that
// Tools::ConvertPaylasimMessage renders as the text of a messaging app.
class TPaylasimMessageDto {
public:
    const QString &Header() const { return FHeader; }
    void SetHeader(const QString &aValue) { FHeader = aValue; }
    QList<TPaylasimMessageItemDto> &Columns() { return FColumns; }
    const QList<TPaylasimMessageItemDto> &Columns() const { return FColumns; }
    QList<TPaylasimMessageItemDto> &Rows() { return FRows; }
    const QList<TPaylasimMessageItemDto> &Rows() const { return FRows; }
    const QString &Footer() const { return FFooter; }
    void SetFooter(const QString &aValue) { FFooter = aValue; }

private:
    QString FHeader;
    QList<TPaylasimMessageItemDto> FColumns;
    QList<TPaylasimMessageItemDto> FRows;
    QString FFooter;
};
