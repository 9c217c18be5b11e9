#pragma once

// Sets a flag for the life of a scope and gives back its former value, also when
// an exception leaves the scope.
class Zt_ScopedFlag
{
public:
    explicit Zt_ScopedFlag(bool& rbFlag) : m_rbFlag(rbFlag), m_bFormer(rbFlag) { m_rbFlag = true; }
    ~Zt_ScopedFlag() { m_rbFlag = m_bFormer; }
    Zt_ScopedFlag(const Zt_ScopedFlag&) = delete;
    Zt_ScopedFlag& operator=(const Zt_ScopedFlag&) = delete;

private:
    bool& m_rbFlag;
    bool m_bFormer;
};
