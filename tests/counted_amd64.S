// Tiny programs whose runs are known instruction by instruction, for the
// tracer's own tests. Each entry point is a whole program, linked with it as
// the entry; each ends with exit(0) but the last two, which never end. The
// counts are in tests/traced.cpp.

	.macro	exit0
	xor	%edi, %edi
	mov	$60, %eax		// exit
	syscall
	.endm

	.text

// Six instructions.
	.globl	straight
	.type	straight, @function
straight:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
	nop
	nop
	nop
	exit0
	.cfi_endproc
	.size	straight, .-straight

// Nine: the loop instruction runs five times at one address.
	.globl	looped
	.type	looped, @function
looped:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
	mov	$5, %ecx
1:	loop	1b
	exit0
	.cfi_endproc
	.size	looped, .-looped

// Eight: a repeated string instruction is one, however many bytes it moves.
	.globl	repeated
	.type	repeated, @function
repeated:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
	sub	$64, %rsp
	mov	%rsp, %rdi
	lea	32(%rsp), %rsi
	mov	$32, %ecx
	rep movsb
	exit0
	.cfi_endproc
	.size	repeated, .-repeated

// Twenty-six: SIGUSR1 is sent to itself and handled before the nop runs; the
// nop runs once, after the handler has returned through rt_sigreturn.
	.globl	signalled
	.type	signalled, @function
signalled:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
	sub	$32, %rsp		// struct sigaction, as the kernel takes it:
	lea	handler(%rip), %rax
	mov	%rax, (%rsp)		// the handler,
	movq	$0x04000000, 8(%rsp)	// SA_RESTORER,
	lea	restorer(%rip), %rax
	mov	%rax, 16(%rsp)		// the restorer,
	movq	$0, 24(%rsp)		// and no signal blocked
	mov	$10, %edi		// SIGUSR1
	mov	%rsp, %rsi
	xor	%edx, %edx
	mov	$8, %r10d		// the size of the mask
	mov	$13, %eax		// rt_sigaction
	syscall
	mov	$39, %eax		// getpid
	syscall
	mov	%eax, %edi
	mov	$10, %esi
	mov	$62, %eax		// kill
	syscall
	nop
	exit0
handler:
	ret
restorer:
	mov	$15, %eax		// rt_sigreturn
	syscall
	.cfi_endproc
	.size	signalled, .-signalled

// Never ends: a jump to itself.
	.globl	spinning
	.type	spinning, @function
spinning:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
1:	jmp	1b
	.cfi_endproc
	.size	spinning, .-spinning

// Never ends: waits for a signal that never comes.
	.globl	blocked
	.type	blocked, @function
blocked:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
1:	mov	$34, %eax		// pause
	syscall
	jmp	1b
	.cfi_endproc
	.size	blocked, .-blocked

	.section .note.GNU-stack,"",%progbits
