#pragma once

class LayerManager;

// One recorded change of the layers that can be done again and undone, kept in the layer
// manager's history.
class LayerCommand {
public:
    explicit LayerCommand(LayerManager& manager) : manager_(manager) {}
    virtual ~LayerCommand() = default;
    LayerCommand(const LayerCommand&) = delete;
    LayerCommand& operator=(const LayerCommand&) = delete;

    virtual void execute() = 0;
    virtual void undo() = 0;

protected:
    LayerManager& manager() const { return manager_; }

private:
    LayerManager& manager_;
};
