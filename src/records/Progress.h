#pragma once

#include <QtGlobal>

#include <functional>

namespace velmora {

// How far a whole-file work has come: `done` of `total`, in whatever the work counts (records,
// lines, pages, bytes). It returns false once the operator has cancelled; the work then stops and
// leaves nothing half done. An empty step never cancels.
using ProgressStep = std::function<bool(qint64 done, qint64 total)>;

// How a whole-file work that may be cancelled ended.
enum class WorkEnd { Done, Failed, Cancelled };

// Hands a work's steps on to its progress and remembers a cancellation, so that the work can tell
// it apart from a stop of its own (a read failure, a record found).
class ProgressWatch
{
public:
    explicit ProgressWatch(ProgressStep progress) : m_progress(std::move(progress)) {}

    bool operator()(qint64 done, qint64 total)
    {
        if (!m_cancelled && m_progress && !m_progress(done, total)) m_cancelled = true;
        return !m_cancelled;
    }
    // The step to hand to a reader (Archive::ReadAll) that reports here.
    ProgressStep step()
    {
        return [this](qint64 done, qint64 total) { return (*this)(done, total); };
    }
    bool cancelled() const { return m_cancelled; }
    // How the work ended, when it did all it had to unless `ok` is false.
    WorkEnd end(bool ok) const { return m_cancelled ? WorkEnd::Cancelled : ok ? WorkEnd::Done : WorkEnd::Failed; }

private:
    ProgressStep m_progress;
    bool m_cancelled = false;
};

} // namespace velmora
