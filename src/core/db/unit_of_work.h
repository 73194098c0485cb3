#pragma once
// Whether a unit of work (a transaction or a savepoint) is open anywhere in this process. Error
// reporting asks it: inside one, a failed step may be retried or the whole unit left, never skipped,
// since the unit would then be committed without that step.

namespace sk {

// Counts one unit of work from its start until it ends (committed or undone), whichever comes
// first of `end()` and destruction.
class OpenUnitOfWork {
public:
    OpenUnitOfWork();
    ~OpenUnitOfWork() { end(); }
    OpenUnitOfWork(const OpenUnitOfWork&) = delete;
    OpenUnitOfWork& operator=(const OpenUnitOfWork&) = delete;

    void end();

private:
    bool open_ = true;
};

// True while at least one unit of work is open.
bool insideUnitOfWork();

}  // namespace sk
