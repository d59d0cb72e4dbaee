#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The model events of every object manager: creator and last-modifier
// stamps, and the user-activity log of the changes that matter to the
// pharmacy's audit (a document's date, a line's quantity or discounted price,
// every deletion of a document, a document line or an account movement).
//
// The handlers run in the thread that flushes. Their re-entrance flag is kept
// per thread, the log row goes out on the flushing manager's own connection
// (so in its transaction, on its thread), and they never open a window: a
// failure is logged and the database operation goes on.
class TDatabaseEventHooks {
public:
    // The acting user's id (the active user of the program by default).
    using TUserIdSource = std::function<int()>;
    // The moment the stamps carry (the clock by default).
    using TTimeSource = std::function<QDateTime()>;

    static void SubscribeAureliusEventhandlers(TUserIdSource aUserId = {}, TTimeSource aTime = {});
    static void UnsubscribeAureliusEventhandlers();
    static bool IsSubscribed();
    // The handlers do nothing on the calling thread while skipped (the data
    // transfer's thread, which stamps its own inserts).
    static void SetSkipOnThisThread(bool aSkip);

    // The last failure of a handler on this thread ("HATA - <class>"), for tests.
    static QString LastError();
};
