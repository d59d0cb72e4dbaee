#pragma once

// Header only: a test that uses it links the common library itself.
#include "common/Interaction.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>

namespace kalmora::test {

// What the engine asked and said while a TRecordingInteraction was installed.
struct TInteractionRecord {
    struct TEntry {
        QString Kind; // "message", "question", "notification", "progress"
        QString Title;
        QString Text;
    };
    QList<TEntry> Entries;
    // Answers (modal results) for the next questions, in order; when none is
    // left a question gets the unattended default.
    std::deque<int> Answers;
    // The text of every progress step, in order (kept apart from Entries).
    QStringList Steps;
    // Every maximum set, in order, and the last position reached.
    QList<int> Maxima;
    int Position = 0;

    QStringList Texts(const QString &kind) const
    {
        QStringList texts;
        for (const TEntry &e : Entries)
            if (e.Kind == kind)
                texts << e.Title + u'|' + e.Text;
        return texts;
    }
};

// Notes the text of each step; never stopped.
class TRecordingProgress : public IProgress {
public:
    explicit TRecordingProgress(std::shared_ptr<TInteractionRecord> aRecord) : m_record(std::move(aRecord)) {}
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int aMax) override { m_record->Maxima << aMax; }
    void Update(int aPosition, const QString &aText) override
    {
        m_record->Position = aPosition;
        m_record->Steps << aText;
    }
    bool Aborted() const override { return false; }

private:
    std::shared_ptr<TInteractionRecord> m_record;
};

// Records every message and question; answers from the record's queue.
class TRecordingInteraction : public TUnattendedInteraction {
public:
    explicit TRecordingInteraction(std::shared_ptr<TInteractionRecord> aRecord) : m_record(std::move(aRecord)) {}

    void Message(TMessageKind, const QString &aTitle, const QString &aText, int) override
    {
        m_record->Entries.append({QStringLiteral("message"), aTitle, aText});
    }
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &,
            TMsgDlgBtn) override
    {
        m_record->Entries.append({QStringLiteral("question"), aTitle, aText});
        if (m_record->Answers.empty())
            return DefaultAnswer(aButtons);
        const int answer = m_record->Answers.front();
        m_record->Answers.pop_front();
        return answer;
    }
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                             bool aAbortable) override
    {
        m_record->Entries.append({QStringLiteral("progress"), aCaption, aInfo});
        return std::make_unique<TRecordingProgress>(m_record);
    }
    void Notify(const TNotification &aNotification) override
    {
        m_record->Entries.append({QStringLiteral("notification"), aNotification.Title, aNotification.Text});
    }

private:
    std::shared_ptr<TInteractionRecord> m_record;
};

// Installs a recording interaction for the life of the object.
class TRecordedInteraction {
public:
    TRecordedInteraction()
        : Record(std::make_shared<TInteractionRecord>()),
          m_scope(std::make_unique<TRecordingInteraction>(Record))
    {
    }
    std::shared_ptr<TInteractionRecord> Record;

private:
    Tools::TInteractionScope m_scope;
};

} // namespace kalmora::test
