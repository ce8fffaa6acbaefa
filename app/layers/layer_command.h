#pragma once

class LayerManager;

// One recorded change of the layers that can be done again and undone, kept in the layer
// manager's history. Other changes may come between: a command says whether the layers still
// fit it, so that the history passes over one that would now change something else.
class LayerCommand {
public:
    explicit LayerCommand(LayerManager& manager) : manager_(manager) {}
    virtual ~LayerCommand() = default;
    LayerCommand(const LayerCommand&) = delete;
    LayerCommand& operator=(const LayerCommand&) = delete;

    virtual void execute() = 0;
    virtual void undo() = 0;
    // Whether doing the command again, or undoing it, would change just what it changed, for
    // the layers as they are now.
    virtual bool canExecute() const = 0;
    virtual bool canUndo() const = 0;

protected:
    LayerManager& manager() const { return manager_; }

private:
    LayerManager& manager_;
};
