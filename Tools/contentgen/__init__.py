"""The content generator: one module per domain (models, textures, sounds, materials, pools,
houses, levels, scenes). `Tools/generate_content.py` runs them in order; every module writes
through `common`, so the output is deterministic and rooted at one content folder."""
