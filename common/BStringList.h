#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A list of text lines of the form name=value with typed getters and setters.
// A line's name is the text before its first "=", its value the rest; a line
// without "=" has no name. Names are looked up without regard to case; the
// list keeps its insertion order unless a caller sorts it.
//
// Each line can carry one object. The list owns it: deleting the line,
// replacing the object, FreeAll and the list's destruction free it. An object
// handed to the list must not have a Qt parent (it would be freed twice).
class TBStringList {
public:
    TBStringList();
    ~TBStringList();
    TBStringList(const TBStringList &) = delete;
    TBStringList &operator=(const TBStringList &) = delete;
    TBStringList(TBStringList &&) noexcept;
    TBStringList &operator=(TBStringList &&) noexcept;

    // Name comparison of the look-ups: equal under the invariant case fold
    // (so "ActiveStokID" matches "activestokid") or under Turkish casing
    // (so "İSİM" matches "isim"), whatever the process locale is.
    static bool SameName(const QString &a, const QString &b);

    // --- base list --------------------------------------------------------
    int Count() const { return int(m_lines.size()); }
    QString Strings(int index) const;
    void SetStrings(int index, const QString &line);
    QString operator[](int index) const { return Strings(index); }
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;

    int Add(const QString &line);
    int AddObject(const QString &line, std::unique_ptr<QObject> object);
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Clear();

    int IndexOf(const QString &line) const;   // whole line, case ignored as for names
    int IndexOfName(const QString &name) const;

    // The value of the name's first line; empty when no line has the name.
    QString Values(const QString &name) const;
    // Replaces the first line's value or appends name=value; an empty value
    // deletes the name's first line.
    void SetValue(const QString &name, const QString &value);

    QObject *Objects(int index) const;
    void SetObject(int index, std::unique_ptr<QObject> object);
    std::unique_ptr<QObject> TakeObject(int index);

    // Lines joined by CR LF, each one ended; SetText accepts CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString &text);
    QStringList ToStringList() const;
    void SetStringList(const QStringList &lines);

    // Sorts the lines (with their objects) by text, case ignored.
    void Sort();

    // While updates are suspended OnChange is not called; EndUpdate calls it
    // once when something changed meanwhile.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    std::function<void()> OnChange;

    // --- typed access -----------------------------------------------------
    QString GetString(const QString &FName, const QString &FDefault = {}) const;
    void SetString(const QString &FName, const QString &FValue);
    int GetInteger(const QString &FName, int FDefault = 0) const;
    void SetInteger(const QString &FName, int FValue);
    bool GetBoolean(const QString &FName, bool FDefault = false) const;
    void SetBoolean(const QString &FName, bool FValue);
    // Numbers as text in the program's Turkish format: decimal comma, general
    // format with up to 15 significant digits.
    double GetFloat(const QString &FName, double FDefault = 0) const;
    void SetFloat(const QString &FName, double FValue);
    // Dates in the program's short date format dd.MM.yyyy; the stored text may
    // use another separator (15/06/2024).
    QDate GetDate(const QString &FName, const QDate &FDefault = {}) const;

    // A value continued on the following lines that have no name.
    QString GetLines(const QString &FName) const;
    void SetLines(const QString &FName, const QString &FValue);

    void AddCheck(const QString &FName, const QString &FValue);
    // Both lists have the same length; clears the list first when isClear.
    void SetValues(const QStringList &FName, const QStringList &FValue, bool isClear);
    // Lines whose name equals AName exactly (case counts).
    int CountOfName(const QString &AName) const;
    // Frees every line's object and clears its slot; the lines stay.
    void FreeAll();

    // Formatting used by SetFloat / GetFloat (exposed for callers that build
    // lines by hand).
    static QString FloatToText(double value);
    static bool TextToFloat(const QString &text, double &value);

private:
    struct Line {
        QString text;
        std::unique_ptr<QObject> object;
    };

    const Line &lineAt(int index) const;
    Line &lineAt(int index);
    void changed();

    std::vector<Line> m_lines;
    int m_updateCount = 0;
    bool m_changedWhileSuspended = false;
};
